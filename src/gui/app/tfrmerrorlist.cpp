/*
 * Shows the error statement in a read-only, wrapping text window and turns a double click or Enter
 * on a numbered finding into findingActivated with that number. The filter watches the text box
 * for keys and its viewport, which gets the mouse events. ShowStatement replaces the whole text
 * and brings the window to the front.
 */
#include "app/tfrmerrorlist.h"

#include "app/windowplacement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

TfrmErrorList::TfrmErrorList(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TfrmErrorList"));
    setWindowTitle(QStringLiteral("Ведомость ошибок"));
    resize(765, 538);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("smemErrorList"));
    m_memo->setReadOnly(true);
    // Long findings wrap at the window's edge instead of running off it.
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(19);
    m_memo->setFont(font);
    // White background and black text are fixed, whatever the system theme.
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_memo->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    m_memo->installEventFilter(this);
    m_memo->viewport()->installEventFilter(this);
}

int TfrmErrorList::currentFinding() const
{
    // A finding's line starts with its number and a full stop; wrapped lines belong to it.
    const QString line = m_memo->textCursor().block().text();
    // For the block "12. No title" this gives 12. A line with no ". ", a line that starts with it,
    // or a line with no number before it gives 0.
    const qsizetype stop = line.indexOf(QStringLiteral(". "));
    bool number = false;
    const int finding = stop > 0 ? line.left(stop).toInt(&number) : 0;
    return number ? finding : 0;
}

bool TfrmErrorList::eventFilter(QObject *watched, QEvent *event)
{
    const bool doubleClick = watched == m_memo->viewport() && event->type() == QEvent::MouseButtonDblClick;
    const bool enter = watched == m_memo && event->type() == QEvent::KeyPress
        && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if (doubleClick || enter) {
        if (doubleClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The cursor is moved to the clicked point first, so the finding is read from the line
            // that was clicked rather than from where the cursor was.
            m_memo->setTextCursor(m_memo->cursorForPosition(mouse->position().toPoint()));
        }
        if (const int finding = currentFinding(); finding > 0) {
            emit findingActivated(finding);
            // The event is consumed only for a numbered finding; otherwise Enter and the double
            // click go on to the text box.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmErrorList::ShowStatement(const QString &text)
{
    QString shown = text;
    // Windows line ends become plain breaks, so text() returns the statement in that form.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_memo->setPlainText(shown);
    show();
    raise();
    activateWindow();
}

void TfrmErrorList::showEvent(QShowEvent *event)
{
    // In the middle of the screen each time it comes up, not over the main window.
    CentreOnScreen(this);
    QWidget::showEvent(event);
}

QString TfrmErrorList::text() const
{
    return m_memo->toPlainText();
}
