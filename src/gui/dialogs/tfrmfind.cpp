/*
 * A parentless, always-on-top window that takes the main window's place while find mode is on.
 * Entering hides the main window and shows this one, and leaving does the reverse. Its twelve text
 * boxes form two row-shaped groups, old text and new text. The file, page and address boxes of
 * both groups are coloured each time the window is entered or activated. closeEvent also brings
 * the main window back, and m_leaving tells a user's close apart from LeaveFindMode.
 */
#include "dialogs/tfrmfind.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QScopedValueRollback>

namespace {

constexpr int BoxHeight = 30;
// Background colour for the link boxes, set as the palette's Base role.
const QColor LinkBox(0xD7, 0xE4, 0xF2);

}

TfrmFind::TfrmFind(QWidget *mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("TfrmFind"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - режим поиска"));
    setFixedSize(752, 246);

    // Laid out like a list row: number, text, page; then path, page in file, address.
    const int left = 8;
    auto *oldLabel = new QLabel(QStringLiteral("Старый текст:"), this);
    oldLabel->move(left, 48);
    // Each box overlaps its left neighbour by one pixel so their borders coincide. For example,
    // the first box spans x 8 to 79 and the next starts at 78 (8 + 70).
    addBox(QStringLiteral("rchOldSectNum"), left, 68, 71);
    addBox(QStringLiteral("rchOldText"), left + 70, 68, 571);
    addBox(QStringLiteral("rchOldPage"), left + 640, 68, 92);
    m_linkBoxes << addBox(QStringLiteral("rchOldFilePath"), left, 98, 446);
    m_linkBoxes << addBox(QStringLiteral("rchOldFilePage"), left + 445, 98, 171);
    m_linkBoxes << addBox(QStringLiteral("rchOldAddress"), left + 615, 98, 117);

    auto *newLabel = new QLabel(QStringLiteral("Новый текст:"), this);
    newLabel->move(left, 140);
    addBox(QStringLiteral("rchNewSectNum"), left, 160, 71);
    addBox(QStringLiteral("rchNewText"), left + 70, 160, 571);
    addBox(QStringLiteral("rchNewPage"), left + 640, 160, 92);
    m_linkBoxes << addBox(QStringLiteral("rchNewFilePath"), left, 190, 446);
    m_linkBoxes << addBox(QStringLiteral("rchNewFilePage"), left + 445, 190, 171);
    m_linkBoxes << addBox(QStringLiteral("rchNewAddress"), left + 615, 190, 117);

    // The buttons sit along the top at y = 4, spaced 40 px apart, each 38 px wide.
    addButton(QStringLiteral("tbtBegin"), 4)->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    addButton(QStringLiteral("tbtLeft"), 44)->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    addButton(QStringLiteral("tbtRight"), 84)->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    addButton(QStringLiteral("tbtEnd"), 124)->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    addButton(QStringLiteral("tbtAdd"), 164)->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
}

QPlainTextEdit *TfrmFind::addBox(const QString &name, int x, int y, int width)
{
    auto *box = new QPlainTextEdit(this);
    box->setObjectName(name);
    // With a fixed height and both scroll bars off, each box shows a single line of 16-pixel text.
    box->setGeometry(x, y, width, BoxHeight);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(2);
    QFont font = box->font();
    font.setPixelSize(16);
    box->setFont(font);
    return box;
}

QToolButton *TfrmFind::addButton(const QString &name, int x)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIconSize(QSize(32, 32));
    button->setGeometry(x, 4, 38, 38);
    button->setAutoRaise(true);
    return button;
}

void TfrmFind::colourLinkBoxes()
{
    for (QPlainTextEdit *box : std::as_const(m_linkBoxes)) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, LinkBox);
        box->setPalette(palette);
    }
}

bool TfrmFind::event(QEvent *event)
{
    // Every activation, including the user switching back to this window, hides the main window
    // again. Because m_mainWindow is a QPointer, a destroyed main window is skipped.
    if (event->type() == QEvent::WindowActivate) {
        if (m_mainWindow)
            m_mainWindow->hide();
        colourLinkBoxes();
        raise();
    }
    return QWidget::event(event);
}

void TfrmFind::closeEvent(QCloseEvent *event)
{
    // However the window is closed, the main window comes back.
    if (m_mainWindow)
        m_mainWindow->show();
    // m_leaving is true only inside LeaveFindMode, so the signal is sent only when the window is
    // closed some other way.
    if (!m_leaving)
        emit closedByUser();
    QWidget::closeEvent(event);
}

void TfrmFind::EnterFindMode(bool &findMode)
{
    if (m_mainWindow)
        m_mainWindow->hide();
    colourLinkBoxes();
    show();
    raise();
    activateWindow();
    findMode = true;
}

void TfrmFind::LeaveFindMode(bool &findMode)
{
    {
        // The rollback sets m_leaving to true and restores its earlier value when the block ends,
        // so closeEvent during close() sees true.
        const QScopedValueRollback leaving(m_leaving, true);
        close();
        // hide keeps the window hidden whatever close did.
        hide();
    }
    if (m_mainWindow)
        m_mainWindow->show();
    // The caller's flag changes only after the windows have been swapped.
    findMode = false;
}

void TfrmFind::ToggleFindMode(bool &findMode)
{
    // The choice follows the caller's flag, not this window's visibility.
    if (findMode)
        LeaveFindMode(findMode);
    else
        EnterFindMode(findMode);
}
