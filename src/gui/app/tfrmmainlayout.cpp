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

QLabel *TfrmMain::addLabel(const QString &text, bool acceptance, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    (acceptance ? m_acceptanceLabels : m_editingLabels) << label;
    return label;
}

QLabel *TfrmMain::addCaption(const QString &text, bool acceptance, QWidget *parent)
{
    QLabel *caption = addLabel(text, acceptance, parent);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    caption->setAlignment(Qt::AlignCenter);
    return caption;
}

QGroupBox *TfrmMain::addGroup(const QString &title, bool acceptance, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    (acceptance ? m_acceptanceGroups : m_editingGroups) << group;
    return group;
}

QLineEdit *TfrmMain::lineEditor(const QString &name, QWidget *parent)
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(name);
    return editor;
}

QPlainTextEdit *TfrmMain::textEditor(const QString &name, QWidget *parent, int height)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setObjectName(name);
    editor->setTabChangesFocus(true);
    editor->setMinimumHeight(height);
    editor->setMaximumHeight(qMax(height, 120));
    if (height < 40)
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return editor;
}

MaskedDateBox *TfrmMain::dateEditor(const QString &name, QWidget *parent)
{
    auto *editor = new MaskedDateBox(parent);
    editor->setObjectName(name);
    editor->setFixedWidth(100);
    m_dateBoxes << editor;
    return editor;
}

QComboBox *TfrmMain::comboEditor(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *editor = new QComboBox(parent);
    editor->setObjectName(name);
    editor->setEditable(true);
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->addItems(items);
    editor->installEventFilter(this);
    m_combos << editor;
    return editor;
}

QCheckBox *TfrmMain::checkEditor(const QString &name, const QString &text, QWidget *parent)
{
    auto *editor = new QCheckBox(text, parent);
    editor->setObjectName(name);
    return editor;
}

QWidget *TfrmMain::buildHeader()
{
    auto *header = new QWidget;
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);

    m_repTitleLabel = addLabel(QStringLiteral("Заголовок\nотчета*"), false, header);
    m_repTitleLabel->setObjectName(QStringLiteral("lblRepTitle"));
    m_repTitleLabel->setCursor(Qt::PointingHandCursor);
    m_repTitleLabel->installEventFilter(this);
    grid->addWidget(m_repTitleLabel, 0, 0);
    grid->addWidget(textEditor(QStringLiteral("rchRepTitle"), header, 40), 0, 1, 1, 5);

    grid->addWidget(addLabel(QStringLiteral("Инв.№ КЛН"), true, header), 1, 0);
    grid->addWidget(lineEditor(QStringLiteral("edtInvNum"), header), 1, 1);
    grid->addWidget(addLabel(QStringLiteral("Дата присв.\nинв.№ КЛН"), true, header), 1, 2);
    grid->addWidget(dateEditor(QStringLiteral("dedtInvNumDat"), header), 1, 3);
    grid->addWidget(addLabel(QStringLiteral("Степень\nсекретности*"), false, header), 1, 4);
    grid->addWidget(comboEditor(QStringLiteral("scbxSec"), ValueLists::secrecy(), header), 1, 5);

    grid->addWidget(addLabel(QStringLiteral("Номер гос. регистрации"), false, header), 2, 0);
    grid->addWidget(textEditor(QStringLiteral("rchGosRegNum"), header, 24), 2, 1, 1, 2);
    grid->addWidget(addLabel(QStringLiteral("Номер лицензии*"), false, header), 2, 3);
    grid->addWidget(textEditor(QStringLiteral("rchLicNum"), header, 24), 2, 4, 1, 2);

    QLabel *geolFond = addLabel(QStringLiteral("Геолфонд*"), true, header);
    geolFond->setObjectName(QStringLiteral("slblKLN"));
    grid->addWidget(geolFond, 3, 0);
    grid->addWidget(lineEditor(QStringLiteral("sedtGeolFond"), header), 3, 1);
    grid->addWidget(addLabel(QStringLiteral("Инв.№ ТГФ"), true, header), 3, 2);
    grid->addWidget(lineEditor(QStringLiteral("edtInvNumTGF"), header), 3, 3);
    grid->addWidget(addLabel(QStringLiteral("Год составл. отчета*"), false, header), 3, 4);
    grid->addWidget(lineEditor(QStringLiteral("sedtYearCreateDoc"), header), 3, 5);

    auto *parties = new QHBoxLayout;
    parties->addWidget(buildOrganisationsGroup(header), 1);
    parties->addWidget(buildAuthorsGroup(header), 1);
    grid->addLayout(parties, 4, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return header;
}

QWidget *TfrmMain::buildTechTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(6, 4, 6, 4);

    layout->addWidget(addCaption(QStringLiteral("СВЕДЕНИЯ ОБ ЭЛЕКТРОННОМ ОТЧЕТЕ"), false, tab));
    auto *electronic = new QGridLayout;
    electronic->addWidget(addLabel(QStringLiteral("Вид эл. отчета*"), false, tab), 0, 0);
    electronic->addWidget(comboEditor(QStringLiteral("scbxCompl"), ValueLists::completeness(), tab), 0, 1);
    electronic->addWidget(addLabel(QStringLiteral("Версия эл. отчета*"), false, tab), 0, 2);
    electronic->addWidget(comboEditor(QStringLiteral("scbxTechVer"), ValueLists::technolStageVer(), tab), 0, 3);
    electronic->addWidget(addLabel(QStringLiteral("Путь к директории\nв томе"), false, tab), 1, 0);
    auto *dirRow = new QHBoxLayout;
    dirRow->addWidget(lineEditor(QStringLiteral("sedtDirPath"), tab), 1);
    m_dirPicture = new QLabel(tab);
    m_dirPicture->setObjectName(QStringLiteral("imgDir"));
    m_dirPicture->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(20, 20));
    dirRow->addWidget(m_dirPicture);
    m_refresh = new QToolButton(tab);
    m_refresh->setObjectName(QStringLiteral("sbtnRefresh"));
    m_refresh->setText(QStringLiteral("Обновить"));
    m_refresh->setEnabled(false);
    connect(m_refresh, &QToolButton::clicked, this, [this] { RefreshDirInfo(); });
    dirRow->addWidget(m_refresh);
    electronic->addLayout(dirRow, 1, 1);
    electronic->addWidget(addLabel(QStringLiteral("Размер дир. (КБайт)*"), false, tab), 1, 2);
    QLineEdit *dirSize = lineEditor(QStringLiteral("sedtDirSize"), tab);
    dirSize->setValidator(new Int32DigitsValidator(dirSize));
    electronic->addWidget(dirSize, 1, 3);
    electronic->setColumnStretch(1, 2);
    electronic->setColumnStretch(3, 1);
    layout->addLayout(electronic);

    layout->addWidget(addCaption(QStringLiteral("ПОЛЯ, ЗАПОЛНЯЕМЫЕ ПРИ ПРИЕМКЕ ОТЧЕТА В ФОНДАХ"), true, tab));
    auto *intake = new QGridLayout;
    QLabel *sent = addLabel(QStringLiteral("Дата высылки\nв Кварцхран"), true, tab);
    sent->setObjectName(QStringLiteral("lblDatVKLN"));
    intake->addWidget(sent, 0, 0);
    intake->addWidget(dateEditor(QStringLiteral("sdedDatVKLN"), tab), 0, 1);
    QLabel *received = addLabel(QStringLiteral("Дата поступления\nв Кварцхран*"), true, tab);
    received->setObjectName(QStringLiteral("lblDatPKLN"));
    intake->addWidget(received, 0, 2);
    intake->addWidget(dateEditor(QStringLiteral("sdedDatPKLN"), tab), 0, 3);
    intake->addWidget(addLabel(QStringLiteral("Входящий\nномер*"), true, tab), 0, 4);
    intake->addWidget(lineEditor(QStringLiteral("sedtInNumDoc"), tab), 0, 5);
    intake->addWidget(addLabel(QStringLiteral("Инвентарная\nкнига"), true, tab), 1, 0);
    intake->addWidget(lineEditor(QStringLiteral("sedtInvBook"), tab), 1, 1);
    intake->addWidget(addLabel(QStringLiteral("Том хранения"), true, tab), 1, 2);
    intake->addWidget(lineEditor(QStringLiteral("sedtTomSave"), tab), 1, 3);
    intake->addWidget(addLabel(QStringLiteral("Хранилище\nтомов"), true, tab), 1, 4);
    intake->addWidget(lineEditor(QStringLiteral("sedtTomsSave"), tab), 1, 5);
    intake->addWidget(addLabel(QStringLiteral("Технол.\nоперация*"), true, tab), 2, 0);
    intake->addWidget(comboEditor(QStringLiteral("scbxTechOper"), ValueLists::technolOper(), tab), 2, 1, 1, 3);
    intake->addWidget(checkEditor(QStringLiteral("scbxCatalog"), QStringLiteral("Каталогизация осуществлена*"), tab),
                      2, 4, 1, 2);
    intake->setColumnStretch(5, 1);
    layout->addLayout(intake);

    layout->addWidget(addCaption(QStringLiteral("ОПИСАНИЕ ЕДИНИЦ ХРАНЕНИЯ"), false, tab));
    m_storage = new StorageUnitsGroup(tab);
    m_storage->setUnits(&m_session->fieldsInPlace().vOEds);
    m_storage->setUndoRecord(&m_session->undo());
    m_storage->setChangedCallback([this] { m_session->markModified(); });
    m_editingGroups << m_storage->groups();
    layout->addWidget(m_storage);

    layout->addWidget(buildNoticesGroup(tab));
    layout->addStretch(1);
    return tab;
}

QWidget *TfrmMain::buildMetaTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    layout->setContentsMargins(6, 4, 6, 4);
    const auto textGroup = [this, tab](const QString &title, const QString &name) {
        QGroupBox *group = addGroup(title, false, tab);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(4, 2, 4, 4);
        groupLayout->addWidget(textEditor(name, group, 44));
        return group;
    };
    layout->addWidget(textGroup(QStringLiteral("Источник финансирования*"), QStringLiteral("rchFin")), 0, 0);
    layout->addWidget(textGroup(QStringLiteral("Номенклатура листов*"), QStringLiteral("rchNomLists")), 0, 1);
    layout->addWidget(textGroup(QStringLiteral("Масштабы карт*"), QStringLiteral("rchMapSize")), 1, 0);
    layout->addWidget(textGroup(QStringLiteral("Вид работ*"), QStringLiteral("rchVid")), 1, 1);
    layout->addWidget(textGroup(QStringLiteral("Целевое назначение*"), QStringLiteral("rchCelNazn")), 2, 0);
    layout->addWidget(textGroup(QStringLiteral("Методы работ*"), QStringLiteral("rchMetRab")), 2, 1);
    layout->addWidget(textGroup(QStringLiteral("Предметизация"), QStringLiteral("rchPredmRaz")), 3, 0);
    layout->addWidget(textGroup(QStringLiteral("Полезное ископаемое*"), QStringLiteral("rchPolIsk")), 3, 1);

    auto *years = new QGridLayout;
    years->addWidget(addLabel(QStringLiteral("Год начала\nработ*"), false, tab), 0, 0);
    years->addWidget(lineEditor(QStringLiteral("sedtYearBW"), tab), 0, 1);
    years->addWidget(addLabel(QStringLiteral("Год окончания\nработ"), false, tab), 0, 2);
    years->addWidget(lineEditor(QStringLiteral("sedtYearEW"), tab), 0, 3);
    years->addWidget(addLabel(QStringLiteral("Место составления\nочета*"), false, tab), 0, 4);
    years->addWidget(lineEditor(QStringLiteral("sedtPlaceCreateDoc"), tab), 0, 5);
    years->addWidget(checkEditor(QStringLiteral("schbCalcZap"), QStringLiteral("Подсчет запасов*"), tab), 0, 6);
    years->setColumnStretch(5, 1);
    layout->addLayout(years, 4, 0, 1, 2);

    QGroupBox *protocol = addGroup(QStringLiteral("Протокол"), false, tab);
    auto *protocolLayout = new QHBoxLayout(protocol);
    protocolLayout->addWidget(addLabel(QStringLiteral("Данные о протоколе \nутверждения запасов*"), false, protocol));
    protocolLayout->addWidget(textEditor(QStringLiteral("rchProtZap"), protocol, 44), 1);
    layout->addWidget(protocol, 5, 0, 1, 2);

    QGroupBox *geography = addGroup(QStringLiteral("Географические данные"), false, tab);
    auto *geographyLayout = new QGridLayout(geography);
    geographyLayout->addWidget(addLabel(QStringLiteral("Месторождение:"), false, geography), 0, 0);
    geographyLayout->addWidget(lineEditor(QStringLiteral("sedtMineral"), geography), 0, 1);
    geographyLayout->addWidget(
        addLabel(QStringLiteral("Географическое или административно\n- территориальное образование*"), false, geography),
        1, 0);
    geographyLayout->addWidget(textEditor(QStringLiteral("rchGeog"), geography, 44), 1, 1);
    geographyLayout->setColumnStretch(1, 1);
    layout->addWidget(geography, 6, 0, 1, 2);
    layout->setRowStretch(7, 1);
    return tab;
}
