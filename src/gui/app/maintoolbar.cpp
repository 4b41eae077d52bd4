#include "app/maintoolbar.h"

#include "app/tfrmmain.h"

#include <QAction>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

QToolButton *textButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

QAction *menuItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

}

MainToolbar::MainToolbar(TfrmMain &window)
{
    auto *toolbar = new QToolBar(&window);
    toolbar->setObjectName(QStringLiteral("tbrMain"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    window.addToolBar(Qt::TopToolBarArea, toolbar);

    auto *fileMenu = new QMenu(&window);
    fileMenu->setObjectName(QStringLiteral("PMenuFile"));
    QObject::connect(menuItem(fileMenu, QStringLiteral("mnuSave"), QStringLiteral("Сохранить XML"), QKeySequence::Save),
            &QAction::triggered, &window, [&window] { window.tbtSaveXMLClick(); });
    QObject::connect(menuItem(fileMenu, QStringLiteral("mnuSaveAs"), QStringLiteral("Сохранить XML как"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, &window, [&window] { window.tbtSaveAsXMLClick(); });
    QObject::connect(menuItem(fileMenu, QStringLiteral("mnuOpen"), QStringLiteral("Открыть XML для редактирования"),
                     QKeySequence::Open),
            &QAction::triggered, &window, [&window] { window.mnuOpenClick(); });
    QObject::connect(menuItem(fileMenu, QStringLiteral("mnuOpenPr"), QStringLiteral("Открыть XML для приемки отчета в фондах"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
            &QAction::triggered, &window, [&window] { window.mnuOpenPrClick(); });
    QObject::connect(menuItem(fileMenu, QStringLiteral("mnuCreateXML"), QStringLiteral("Создать новый XML"), QKeySequence::New),
            &QAction::triggered, &window, [&window] { window.tbtCreateXMLClick(); });
    fileMenu->addSeparator();
    m_recent = fileMenu->addMenu(QStringLiteral("Последние файлы"));
    m_recent->setObjectName(QStringLiteral("mnuRecent"));
    fileMenu->addSeparator();
    QObject::connect(menuItem(fileMenu, QStringLiteral("mnuExit"), QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, &window, [&window] { window.close(); });

    auto *toolsMenu = new QMenu(&window);
    toolsMenu->setObjectName(QStringLiteral("PMenuTools"));
    QObject::connect(menuItem(toolsMenu, QStringLiteral("mnuCreateErrList"), QStringLiteral("Сформировать ведомость ошибок"),
                     QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, &window, [&window] { window.mnuCreateErrListClick(); });
    m_printVersion = menuItem(toolsMenu, QStringLiteral("mnuCreatePrintVer"),
                                   QStringLiteral("Сформировать версию для печати (PDF)"), QKeySequence::Print);
    m_printVersion->setEnabled(false);
    QObject::connect(m_printVersion, &QAction::triggered, &window, [&window] { window.mnuCreatePrintVerClick(); });

    // The menus drop down from toolbar buttons; their shortcuts must work while they are closed.
    window.addActions(fileMenu->actions());
    window.addActions(toolsMenu->actions());

    auto *file = textButton(QStringLiteral("tbtOpenXML"), QStringLiteral("  Файл "), toolbar);
    file->setIcon(window.style()->standardIcon(QStyle::SP_DirOpenIcon));
    file->setMenu(fileMenu);
    file->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(file);
    auto *tools = textButton(QStringLiteral("tbtCreateXML"), QStringLiteral("  Инструменты "), toolbar);
    tools->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    tools->setMenu(toolsMenu);
    tools->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(tools);
    toolbar->addSeparator();

    m_hideHeader = textButton(QStringLiteral("tbtHideOb"), QStringLiteral("Свернуть общие"), toolbar);
    m_hideHeader->setIcon(window.style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    QObject::connect(m_hideHeader, &QToolButton::clicked, &window, [&window] { window.tbtHideObClick(); });
    toolbar->addWidget(m_hideHeader);
    m_topMost = textButton(QStringLiteral("tbtTopMost"), QStringLiteral("Поверх"), toolbar);
    m_topMost->setIcon(window.style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    m_topMost->setCheckable(true);
    QObject::connect(m_topMost, &QToolButton::clicked, &window, [&window] { window.tbtTopMostClick(); });
    toolbar->addWidget(m_topMost);
    auto *undo = textButton(QStringLiteral("tbtUndo"), QStringLiteral("Отмена"), toolbar);
    undo->setIcon(window.style()->standardIcon(QStyle::SP_ArrowBack));
    undo->setFocusPolicy(Qt::NoFocus);
    QObject::connect(undo, &QToolButton::clicked, &window, [&window] { window.tbtUndoClick(); });
    toolbar->addWidget(undo);
    auto *help = textButton(QStringLiteral("tbtHelp"), QStringLiteral(" ? "), toolbar);
    help->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont helpFont = help->font();
    helpFont.setBold(true);
    help->setFont(helpFont);
    help->setToolTip(QStringLiteral("Справка"));
    help->setShortcut(QKeySequence::HelpContents);
    QObject::connect(help, &QToolButton::clicked, &window, [&window] { window.tbtHelpClick(); });
    toolbar->addWidget(help);
    for (QToolButton *button : toolbar->findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::NoFocus);
}

