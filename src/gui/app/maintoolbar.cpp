/*
 * Builds the main window's toolbar with two menu buttons, the "Файл" and "Инструменты" menus, and
 * four command buttons. Each item calls a TfrmMain member function through a lambda whose
 * connection context is the window, so the connections go away with the window. The menus, toolbar
 * and buttons are parented to the window. The class keeps only pointers to the widgets the window
 * changes later: the header and on-top buttons, the print action and the recent-files menu.
 */
#include "app/maintoolbar.h"

#include "app/tfrmmain.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

using Command = void (TfrmMain::*)();

// Gives every toolbar button the same text-beside-icon, auto-raised look.
QToolButton *textButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// A menu entry with its object name and shortcut, left unconnected for callers that wire it
// themselves, as the exit entry does.
QAction *menuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

QAction *commandItem(TfrmMain &window, QMenu *menu, const QString &name, const QString &caption,
                     const QKeySequence &shortcut, Command command)
{
    QAction *action = menuItem(menu, name, caption, shortcut);
    // The lambda captures the member pointer by value and the window by reference. The window is
    // also the context object, so the call never outlives it.
    QObject::connect(action, &QAction::triggered, &window, [&window, command] { (window.*command)(); });
    return action;
}

QToolButton *commandButton(TfrmMain &window, QToolBar *toolbar, const QString &name, const QString &text,
                           const QIcon &icon, Command command)
{
    QToolButton *button = textButton(name, text, toolbar);
    button->setIcon(icon);
    QObject::connect(button, &QToolButton::clicked, &window, [&window, command] { (window.*command)(); });
    toolbar->addWidget(button);
    return button;
}

// InstantPopup makes a click open the menu at once; the button has no action of its own.
void addMenuButton(TfrmMain &window, QToolBar *toolbar, const QString &name, const QString &text,
                   QStyle::StandardPixmap icon, QMenu *menu)
{
    QToolButton *button = textButton(name, text, toolbar);
    button->setIcon(window.style()->standardIcon(icon));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(button);
}

}

MainToolbar::MainToolbar(TfrmMain &window)
{
    auto *toolbar = new QToolBar(&window);
    toolbar->setObjectName(QStringLiteral("tbrMain"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    // Added before the buttons, so the toolbar belongs to the window's top area when they are
    // built.
    window.addToolBar(Qt::TopToolBarArea, toolbar);

    // Both menus are built before the window takes their actions, which holds every entry of
    // fileMenu and toolsMenu.
    QMenu *file = fileMenu(window);
    QMenu *tools = toolsMenu(window);
    // The menus drop down from toolbar buttons; their shortcuts must work while they are closed.
    window.addActions(file->actions());
    window.addActions(tools->actions());
    addMenuButton(window, toolbar, QStringLiteral("tbtOpenXML"), QStringLiteral("  Файл "), QStyle::SP_DirOpenIcon, file);
    addMenuButton(window, toolbar, QStringLiteral("tbtCreateXML"), QStringLiteral("  Инструменты "),
                  QStyle::SP_FileDialogDetailedView, tools);
    toolbar->addSeparator();
    addButtons(window, toolbar);
    // Run last, after addButtons, so every button is covered, the menu buttons included. With no
    // focus, a click on the toolbar leaves the keyboard focus in the field being edited.
    for (QToolButton *button : toolbar->findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::NoFocus);
}

QMenu *MainToolbar::fileMenu(TfrmMain &window)
{
    auto *menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("PMenuFile"));
    commandItem(window, menu, QStringLiteral("mnuSave"), QStringLiteral("Сохранить XML"), QKeySequence::Save,
                &TfrmMain::tbtSaveXMLClick);
    // Ctrl+Shift+S is spelled out, since not every platform has a standard "save as" key.
    commandItem(window, menu, QStringLiteral("mnuSaveAs"), QStringLiteral("Сохранить XML как"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TfrmMain::tbtSaveAsXMLClick);
    commandItem(window, menu, QStringLiteral("mnuOpen"), QStringLiteral("Открыть XML для редактирования"),
                QKeySequence::Open, &TfrmMain::mnuOpenClick);
    commandItem(window, menu, QStringLiteral("mnuOpenPr"), QStringLiteral("Открыть XML для приемки отчета в фондах"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TfrmMain::mnuOpenPrClick);
    commandItem(window, menu, QStringLiteral("mnuCreateXML"), QStringLiteral("Создать новый XML"), QKeySequence::New,
                &TfrmMain::tbtCreateXMLClick);
    menu->addSeparator();
    // Created empty; the window reaches it through recent().
    m_recent = menu->addMenu(QStringLiteral("Последние файлы"));
    m_recent->setObjectName(QStringLiteral("mnuRecent"));
    menu->addSeparator();
    QAction *exit = menuItem(menu, QStringLiteral("mnuExit"), QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // close rather than quitting the application, so exiting goes through the window's own close
    // handling.
    QObject::connect(exit, &QAction::triggered, &window, [&window] { window.close(); });
    return menu;
}

QMenu *MainToolbar::toolsMenu(TfrmMain &window)
{
    auto *menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("PMenuTools"));
    commandItem(window, menu, QStringLiteral("mnuCreateErrList"), QStringLiteral("Сформировать ведомость ошибок"),
                QKeySequence(Qt::CTRL | Qt::Key_E), &TfrmMain::mnuCreateErrListClick);
    m_printVersion = commandItem(window, menu, QStringLiteral("mnuCreatePrintVer"),
                                 QStringLiteral("Сформировать версию для печати (PDF)"), QKeySequence::Print,
                                 &TfrmMain::mnuCreatePrintVerClick);
    // Disabled at first; the window turns it on through printVersion().
    m_printVersion->setEnabled(false);
    // An empty key sequence: this command has no shortcut.
    commandItem(window, menu, QStringLiteral("mnuRefreshContents"), QStringLiteral("Обновить по документам"), QKeySequence(),
                &TfrmMain::mnuRefreshContentsClick);
    commandItem(window, menu, QStringLiteral("mnuCheckLinks"), QStringLiteral("Проверить ссылки и состав отчета"),
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), &TfrmMain::mnuCheckLinksClick);
    return menu;
}

void MainToolbar::addButtons(TfrmMain &window, QToolBar *toolbar)
{
    const QStyle *style = window.style();
    m_hideHeader = commandButton(window, toolbar, QStringLiteral("tbtHideOb"), QStringLiteral("Свернуть общие"),
                                 style->standardIcon(QStyle::SP_TitleBarShadeButton), &TfrmMain::tbtHideObClick);
    m_topMost = commandButton(window, toolbar, QStringLiteral("tbtTopMost"), QStringLiteral("Поверх"),
                              style->standardIcon(QStyle::SP_TitleBarMaxButton), &TfrmMain::tbtTopMostClick);
    // Checkable, so the button shows whether the window is kept on top.
    m_topMost->setCheckable(true);
    QToolButton *undo = commandButton(window, toolbar, QStringLiteral("tbtUndo"), QStringLiteral("Отмена"),
                                      style->standardIcon(QStyle::SP_ArrowBack), &TfrmMain::tbtUndoClick);
    // A field being edited keeps Ctrl+Z while it has typing to take back (WindowShortcutGuard).
    undo->setShortcut(QKeySequence::Undo);
    // The tooltip shows the undo key as the platform writes it, taken from the same standard key
    // as the shortcut.
    undo->setToolTip(QStringLiteral("Отмена (%1)").arg(QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText)));
    QToolButton *help = commandButton(window, toolbar, QStringLiteral("tbtHelp"), QStringLiteral(" ? "), QIcon(),
                                      &TfrmMain::tbtHelpClick);
    // Text only, so the empty icon takes no room.
    help->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont helpFont = help->font();
    helpFont.setBold(true);
    help->setFont(helpFont);
    help->setToolTip(QStringLiteral("Справка"));
    help->setShortcut(QKeySequence::HelpContents);
}
