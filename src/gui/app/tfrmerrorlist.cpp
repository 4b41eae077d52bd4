#include "app/tfrmerrorlist.h"

#include "app/windowplacement.h"

#include <QPlainTextEdit>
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
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_memo->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
}

void TfrmErrorList::ShowStatement(const QString &text)
{
    QString shown = text;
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
