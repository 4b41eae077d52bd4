// The field editors' layout: the header and the two field tabs.
#include "app/fieldeditors.h"

#include "app/int32digitsvalidator.h"
#include "app/maskeddatebox.h"
#include "app/storageunitsgroup.h"
#include "model/valuelists.h"
#include "session/descriptionsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The party groups join the editing or acceptance group lists so that applyAccess opens them with
// their mode. Children are named into the place map only after all three parts exist and before
// bindEditors, which looks up each editor by name.
void FieldEditors::build(const PartyBoxes &parties)
{
    m_editingGroups << parties.organisations << parties.authors;
    m_acceptanceGroups << parties.notices;
    m_header = buildHeader(parties.organisations, parties.authors);
    m_techTab = buildTechTab(parties.notices);
    m_metaTab = buildMetaTab();
    for (QWidget *part : {m_header, m_techTab, m_metaTab})
        m_places.addNamedChildren(part);
    bindEditors();
}

// Each label is recorded in its mode's list, which applyAccess enables or disables; true means the
// intake mode.
QLabel *FieldEditors::addLabel(const QString &text, bool acceptance, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    (acceptance ? m_acceptanceLabels : m_editingLabels) << label;
    return label;
}

QLabel *FieldEditors::addCaption(const QString &text, bool acceptance, QWidget *parent)
{
    QLabel *caption = addLabel(text, acceptance, parent);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    caption->setAlignment(Qt::AlignCenter);
    return caption;
}

QGroupBox *FieldEditors::addGroup(const QString &title, bool acceptance, QWidget *parent)
{
    // Groups are sorted by mode as labels are; applyAccess greys the titles of the closed mode's
    // groups.
    auto *group = new QGroupBox(title, parent);
    (acceptance ? m_acceptanceGroups : m_editingGroups) << group;
    return group;
}

QLineEdit *FieldEditors::lineEditor(const QString &name, QWidget *parent)
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(name);
    return editor;
}

QPlainTextEdit *FieldEditors::textEditor(const QString &name, QWidget *parent, int height)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setObjectName(name);
    // Tab moves the focus on instead of typing a tab character.
    editor->setTabChangesFocus(true);
    editor->setMinimumHeight(height);
    // The maximum height is never below 120. Example: a height of 24 gives a box 24 to 120 high
    // with no vertical scroll bar, while 44 keeps the scroll bar because it is not under 40.
    editor->setMaximumHeight(qMax(height, 120));
    if (height < 40)
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return editor;
}

MaskedDateBox *FieldEditors::dateEditor(const QString &name, QWidget *parent)
{
    auto *editor = new MaskedDateBox(parent);
    editor->setObjectName(name);
    editor->setFixedWidth(100);
    m_dateBoxes << editor;
    return editor;
}

QComboBox *FieldEditors::comboEditor(const QString &name, const QStringList &items, QWidget *parent)
{
    auto *editor = new QComboBox(parent);
    editor->setObjectName(name);
    // Editable so text can be typed, but typed text is never added as an item; comboChanged stores
    // -1 for it.
    editor->setEditable(true);
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->addItems(items);
    // The filter lets eventFilter remember the current item when the box is entered or clicked.
    editor->installEventFilter(this);
    return editor;
}

QCheckBox *FieldEditors::checkEditor(const QString &name, const QString &text, QWidget *parent)
{
    auto *editor = new QCheckBox(text, parent);
    editor->setObjectName(name);
    return editor;
}

QWidget *FieldEditors::buildHeader(QGroupBox *organisations, QGroupBox *authors)
{
    // The header has no parent here; it belongs to whoever places it.
    auto *header = new QWidget;
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);

    // The title label belongs to the editing mode. Its filter turns a mouse release into
    // reportTitleClicked, and the pointing cursor shows that it can be clicked.
    m_repTitleLabel = addLabel(QStringLiteral("Заголовок\nотчета*"), false, header);
    m_repTitleLabel->setObjectName(QStringLiteral("lblRepTitle"));
    m_repTitleLabel->setCursor(Qt::PointingHandCursor);
    m_repTitleLabel->installEventFilter(this);
    grid->addWidget(m_repTitleLabel, 0, 0);
    // The title box spans columns 1 to 5 of the six-column grid.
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
    parties->addWidget(organisations, 1);
    parties->addWidget(authors, 1);
    // Row 4 sets the two party groups side by side with equal stretch across all six columns.
    grid->addLayout(parties, 4, 0, 1, 6);
    // Only the editor columns 1, 3 and 5 stretch, so the label columns keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return header;
}

QWidget *FieldEditors::buildTechTab(QGroupBox *notices)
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
    auto *dirPicture = new QLabel(tab);
    dirPicture->setObjectName(QStringLiteral("imgDir"));
    // A 20 by 20 picture of the style's directory icon. Its name imgDir lets applyAccess enable it
    // in the editing mode.
    dirPicture->setPixmap(m_window->style()->standardIcon(QStyle::SP_DirIcon).pixmap(20, 20));
    dirRow->addWidget(dirPicture);
    m_refresh = new QToolButton(tab);
    m_refresh->setObjectName(QStringLiteral("sbtnRefresh"));
    m_refresh->setText(QStringLiteral("Обновить"));
    // Starts disabled; applyAccess or setRefreshEnabled opens it later.
    m_refresh->setEnabled(false);
    connect(m_refresh, &QToolButton::clicked, this, [this] { refreshDirInfo(); });
    dirRow->addWidget(m_refresh);
    electronic->addLayout(dirRow, 1, 1);
    electronic->addWidget(addLabel(QStringLiteral("Размер дир. (КБайт)*"), false, tab), 1, 2);
    QLineEdit *dirSize = lineEditor(QStringLiteral("sedtDirSize"), tab);
    // The validator has the box as its parent, so it is deleted with it. bindSize also ignores any
    // text that does not convert to an int.
    dirSize->setValidator(new Int32DigitsValidator(dirSize));
    electronic->addWidget(dirSize, 1, 3);
    electronic->setColumnStretch(1, 2);
    electronic->setColumnStretch(3, 1);
    layout->addLayout(electronic);

    // This caption belongs to the acceptance mode, unlike the section above it.
    layout->addWidget(addCaption(QStringLiteral("ПОЛЯ, ЗАПОЛНЯЕМЫЕ ПРИ ПРИЕМКЕ ОТЧЕТА В ФОНДАХ"), true, tab));
    auto *intake = new QGridLayout;
    QLabel *sent = addLabel(QStringLiteral("Дата высылки\nв Кварцхран"), true, tab);
    // These labels are named so that the place map can find them.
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
    // The storage units group edits the session's units directly, records its undo steps in the
    // session's undo record and marks the description modified through the callback. Its own
    // groups join the editing list.
    m_storage = new StorageUnitsGroup(m_session.storageUnits(), tab);
    m_storage->setUndoRecord(&m_session.undo());
    m_storage->setChangedCallback([this] { m_session.markModified(); });
    m_editingGroups << m_storage->groups();
    layout->addWidget(m_storage);

    // The notices group was already put in the acceptance list by build.
    layout->addWidget(notices);
    layout->addStretch(1);
    return tab;
}

QWidget *FieldEditors::buildMetaTab()
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    layout->setContentsMargins(6, 4, 6, 4);
    // Each meta field becomes a text box at least 44 high inside an editing-mode group whose title
    // names the field.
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
    // The years row spans both columns of row 4.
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
    // An empty stretching row 7 takes the spare height, so the rows above keep their size.
    layout->setRowStretch(7, 1);
    return tab;
}
