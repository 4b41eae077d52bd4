// The main window's widgets: toolbar, status bar, header area and the two field tabs.
#include "app/tfrmmain.h"

#include "app/maskeddatebox.h"
#include "app/int32digitsvalidator.h"
#include "app/storageunitsgroup.h"
#include "model/valuelists.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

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

void TfrmMain::buildToolbar()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbrMain"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolbar);

    auto *fileMenu = new QMenu(this);
    fileMenu->setObjectName(QStringLiteral("PMenuFile"));
    connect(menuItem(fileMenu, QStringLiteral("mnuSave"), QStringLiteral("Сохранить XML"), QKeySequence::Save),
            &QAction::triggered, this, [this] { tbtSaveXMLClick(); });
    connect(menuItem(fileMenu, QStringLiteral("mnuSaveAs"), QStringLiteral("Сохранить XML как"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
            &QAction::triggered, this, [this] { tbtSaveAsXMLClick(); });
    connect(menuItem(fileMenu, QStringLiteral("mnuOpen"), QStringLiteral("Открыть XML для редактирования"),
                     QKeySequence::Open),
            &QAction::triggered, this, [this] { mnuOpenClick(); });
    connect(menuItem(fileMenu, QStringLiteral("mnuOpenPr"), QStringLiteral("Открыть XML для приемки отчета в фондах"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)),
            &QAction::triggered, this, [this] { mnuOpenPrClick(); });
    connect(menuItem(fileMenu, QStringLiteral("mnuCreateXML"), QStringLiteral("Создать новый XML"), QKeySequence::New),
            &QAction::triggered, this, [this] { tbtCreateXMLClick(); });
    fileMenu->addSeparator();
    m_recentMenu = fileMenu->addMenu(QStringLiteral("Последние файлы"));
    m_recentMenu->setObjectName(QStringLiteral("mnuRecent"));
    fileMenu->addSeparator();
    connect(menuItem(fileMenu, QStringLiteral("mnuExit"), QStringLiteral("Выход"), QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, [this] { close(); });

    auto *toolsMenu = new QMenu(this);
    toolsMenu->setObjectName(QStringLiteral("PMenuTools"));
    connect(menuItem(toolsMenu, QStringLiteral("mnuCreateErrList"), QStringLiteral("Сформировать ведомость ошибок"),
                     QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, [this] { mnuCreateErrListClick(); });
    m_mnuCreatePrintVer = menuItem(toolsMenu, QStringLiteral("mnuCreatePrintVer"),
                                   QStringLiteral("Сформировать версию для печати (PDF)"), QKeySequence::Print);
    m_mnuCreatePrintVer->setEnabled(false);
    connect(m_mnuCreatePrintVer, &QAction::triggered, this, [this] { mnuCreatePrintVerClick(); });

    // The menus drop down from toolbar buttons; their shortcuts must work while they are closed.
    addActions(fileMenu->actions());
    addActions(toolsMenu->actions());

    auto *file = textButton(QStringLiteral("tbtOpenXML"), QStringLiteral("  Файл "), toolbar);
    file->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    file->setMenu(fileMenu);
    file->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(file);
    auto *tools = textButton(QStringLiteral("tbtCreateXML"), QStringLiteral("  Инструменты "), toolbar);
    tools->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    tools->setMenu(toolsMenu);
    tools->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(tools);
    toolbar->addSeparator();

    m_tbtHideOb = textButton(QStringLiteral("tbtHideOb"), QStringLiteral("Свернуть общие"), toolbar);
    m_tbtHideOb->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    connect(m_tbtHideOb, &QToolButton::clicked, this, [this] { tbtHideObClick(); });
    toolbar->addWidget(m_tbtHideOb);
    m_tbtTopMost = textButton(QStringLiteral("tbtTopMost"), QStringLiteral("Поверх"), toolbar);
    m_tbtTopMost->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    m_tbtTopMost->setCheckable(true);
    connect(m_tbtTopMost, &QToolButton::clicked, this, [this] { tbtTopMostClick(); });
    toolbar->addWidget(m_tbtTopMost);
    auto *undo = textButton(QStringLiteral("tbtUndo"), QStringLiteral("Отмена"), toolbar);
    undo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    undo->setFocusPolicy(Qt::NoFocus);
    connect(undo, &QToolButton::clicked, this, [this] { tbtUndoClick(); });
    toolbar->addWidget(undo);
    auto *help = textButton(QStringLiteral("tbtHelp"), QStringLiteral(" ? "), toolbar);
    help->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont helpFont = help->font();
    helpFont.setBold(true);
    help->setFont(helpFont);
    help->setToolTip(QStringLiteral("Справка"));
    help->setShortcut(QKeySequence::HelpContents);
    connect(help, &QToolButton::clicked, this, [this] { tbtHelpClick(); });
    toolbar->addWidget(help);
    for (QToolButton *button : toolbar->findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::NoFocus);
}

void TfrmMain::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sstbMain"));
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);
    const QString names[] = {QStringLiteral("pnlInvNum"), QStringLiteral("pnlMode"), QStringLiteral("pnlXML"),
                             QStringLiteral("pnlXSD")};
    const QString texts[] = {QStringLiteral("Инв.№:"), QStringLiteral("Режим:"), QStringLiteral("XML:"),
                             QStringLiteral("XSD:")};
    const int widths[] = {230, 230, 200, 50};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(texts[i], bar);
        m_panels[i]->setObjectName(names[i]);
        // At least its width, and wide enough for its whole text ("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ").
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(m_panels[i]);
    }
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("spgbLoad"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumHeight(16);
    bar->addWidget(m_progress, 1);
    m_progress->hide();
}

QScrollArea *TfrmMain::scrollBox(const QString &name, QWidget *content)
{
    auto *box = new QScrollArea;
    box->setObjectName(name);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidget(content);
    return box;
}
