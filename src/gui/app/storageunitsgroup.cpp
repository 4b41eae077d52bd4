#include "app/storageunitsgroup.h"

#include "app/columntitlesproxy.h"
#include "app/storageunitdelegate.h"
#include "model/modelhelpers.h"
#include "model/valuelists.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

const QStringList &unitFields()
{
    static const QStringList fields{QStringLiteral("ID"), QStringLiteral("typeed"), QStringLiteral("type"),
                                    QStringLiteral("lists"), QStringLiteral("listris"), QStringLiteral("graphpril"),
                                    QStringLiteral("graphsec"), QStringLiteral("textpril"), QStringLiteral("textsec")};
    return fields;
}

const QStringList &unitTitles()
{
    static const QStringList titles{QStringLiteral("№ п/п*"), QStringLiteral("typeed"),
                                    QStringLiteral(" Тип ед. хранения* "), QStringLiteral(" Листов* "),
                                    QStringLiteral(" в т.ч. рисунков "), QStringLiteral(" Граф. приложений* "),
                                    QStringLiteral(" в т.ч. секретных "), QStringLiteral(" Текст. приложений* "),
                                    QStringLiteral(" в т.ч. секретных ")};
    return titles;
}

// A blank cell counts as 0.
int countOf(const QStandardItem *item)
{
    return item ? item->data(Qt::EditRole).toInt() : 0;
}

QStandardItem *countItem(int value)
{
    auto *item = new QStandardItem;
    if (value != 0)
        item->setData(value, Qt::EditRole);
    return item;
}

QTableView *makeGrid(const QString &name, QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QLineEdit *makeTotalBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setFixedWidth(70);
    return box;
}

}

StorageUnitsGroup::StorageUnitsGroup(QWidget *parent)
    : QWidget(parent)
    , m_table(new QStandardItemModel(0, ColumnCount, this))
    , m_statistics(new QStandardItemModel(0, 4, this))
{
    m_table->setObjectName(QStringLiteral("mdtOEd"));
    m_table->setHorizontalHeaderLabels(unitFields());
    m_statistics->setObjectName(QStringLiteral("mdtEd"));
    m_statistics->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("typeed"), QStringLiteral("type"),
                                             QStringLiteral("esum")});

    auto *right = new QVBoxLayout;
    right->addWidget(buildStatisticsGroup(), 1);
    auto *totals = new QHBoxLayout;
    totals->addWidget(buildTotalsGroup(QStringLiteral("Количество листов"), QStringLiteral("sedtListsAll"),
                                       QStringLiteral("sedtListsRis"), QStringLiteral("В т.ч. рис."), m_listsAll,
                                       m_listsRis));
    totals->addWidget(buildTotalsGroup(QStringLiteral("Графич. пиложений"), QStringLiteral("sedtGraphAll"),
                                       QStringLiteral("sedtGraphSec"), QStringLiteral("Секретных"), m_graphAll,
                                       m_graphSec));
    right->addLayout(totals);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildUnitsGroup(), 3);
    layout->addLayout(right, 2);

    connect(m_table, &QStandardItemModel::dataChanged, this, [this] { mdtOEdAfterPost(); });
    // Filled again after it was emptied, the grid's hidden row header counts one row
    // too many (a blank, unnumbered row below the units); it takes its rows from the model.
    connect(m_table, &QStandardItemModel::rowsInserted, this, [this] {
        if (m_grid->verticalHeader()->count() != m_table->rowCount())
            m_grid->verticalHeader()->reset();
    });
    updateDeleteButton();
}

QGroupBox *StorageUnitsGroup::buildUnitsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Единицы хранения"), this);
    group->setObjectName(QStringLiteral("sgbOEd"));
    m_groups << group;
    auto *titles = new ColumnTitlesProxy(unitTitles(), this);
    titles->setSourceModel(m_table);
    m_grid = makeGrid(QStringLiteral("sdbgOEd"), titles, group);
    m_grid->setItemDelegate(new StorageUnitDelegate(m_grid));
    m_grid->setColumnHidden(KindColumn, true);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setMinimumHeight(170);
    m_grid->installEventFilter(this);

    m_add = new QToolButton(group);
    m_add->setObjectName(QStringLiteral("sbtnOEdAdd"));
    m_add->setText(QStringLiteral("+"));
    m_add->setFixedSize(26, 26);
    m_delete = new QToolButton(group);
    m_delete->setObjectName(QStringLiteral("sbtnOEdDel"));
    m_delete->setText(QStringLiteral("-"));
    m_delete->setFixedSize(26, 26);
    connect(m_add, &QToolButton::clicked, this, [this] { sbtnOEdAddClick(); });
    connect(m_delete, &QToolButton::clicked, this, [this] { sbtnOEdDelClick(); });

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    return group;
}

QGroupBox *StorageUnitsGroup::buildStatisticsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Статистика по типам единиц хранения"), this);
    group->setObjectName(QStringLiteral("sgbStat"));
    m_groups << group;
    auto *titles = new ColumnTitlesProxy({QStringLiteral("№ п/п"), QStringLiteral("typeed"), QStringLiteral(" Тип ед. хранения "),
                                          QStringLiteral(" Количество ")},
                                         this);
    titles->setSourceModel(m_statistics);
    m_statGrid = makeGrid(QStringLiteral("sdbgStat"), titles, group);
    m_statGrid->setColumnHidden(1, true);
    m_statGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_statGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_statGrid);
    return group;
}

QGroupBox *StorageUnitsGroup::buildTotalsGroup(const QString &title, const QString &allName, const QString &partName,
                                               const QString &partLabel, QLineEdit *&all, QLineEdit *&part)
{
    auto *group = new QGroupBox(title, this);
    m_groups << group;
    all = makeTotalBox(allName, group);
    part = makeTotalBox(partName, group);
    auto *layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Всего"), group), 0, 0);
    layout->addWidget(all, 0, 1);
    layout->addWidget(new QLabel(partLabel, group), 1, 0);
    layout->addWidget(part, 1, 1);
    return group;
}

TEdType StorageUnitsGroup::unitAt(int row) const
{
    TEdType unit;
    unit.vID = countOf(m_table->item(row, IdColumn));
    unit.vType = countOf(m_table->item(row, KindColumn));
    unit.vLists = countOf(m_table->item(row, ListsColumn));
    unit.vListRis = countOf(m_table->item(row, ListRisColumn));
    unit.vGraphPril = countOf(m_table->item(row, GraphPrilColumn));
    unit.vGraphSec = countOf(m_table->item(row, GraphSecColumn));
    unit.vTextPril = countOf(m_table->item(row, TextPrilColumn));
    unit.vTextSec = countOf(m_table->item(row, TextSecColumn));
    return unit;
}

void StorageUnitsGroup::insertUnit(int row, const TEdType &unit)
{
    auto *id = new QStandardItem;
    id->setData(unit.vID, Qt::EditRole);
    id->setEditable(false);
    auto *kind = new QStandardItem;
    kind->setData(unit.vType, Qt::EditRole);
    auto *type = new QStandardItem(ValueLists::storageUnitKinds().value(unit.vType));
    m_table->insertRow(row, {id, kind, type, countItem(unit.vLists), countItem(unit.vListRis),
                             countItem(unit.vGraphPril), countItem(unit.vGraphSec), countItem(unit.vTextPril),
                             countItem(unit.vTextSec)});
}

void StorageUnitsGroup::LoadUnits(const QList<TEdType> &units)
{
    {
        const QScopedValueRollback bulkFill(m_bulkFill, true);
        m_table->removeRows(0, m_table->rowCount());
        for (int i = 0; i < units.size(); ++i) {
            TEdType unit = units.at(i);
            unit.vID = i + 1;
            insertUnit(i, unit);
        }
    }
    RebuildOEds();
    RefreshOEdStatistics();
    updateDeleteButton();
}

void StorageUnitsGroup::ClearAll()
{
    m_table->removeRows(0, m_table->rowCount());
    RebuildOEds();
    RefreshOEdStatistics();
    updateDeleteButton();
}

void StorageUnitsGroup::SetOpen(bool open)
{
    m_open = open;
    m_grid->setEnabled(open);
    m_statGrid->setEnabled(open);
    m_add->setEnabled(open);
    updateDeleteButton();
}

void StorageUnitsGroup::updateDeleteButton()
{
    m_delete->setEnabled(m_open && m_table->rowCount() > 0);
}

void StorageUnitsGroup::PostPendingEdit()
{
    // The editor stays open, so that the user can go on typing in the same cell.
    const QModelIndex current = m_grid->currentIndex();
    if (QWidget *editor = m_grid->indexWidget(current))
        QMetaObject::invokeMethod(m_grid, "commitData", Q_ARG(QWidget *, editor));
}

bool StorageUnitsGroup::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer leaving the grid stores the row, as leaving it with the focus does.
    if (watched == m_grid && event->type() == QEvent::Leave)
        PostPendingEdit();
    return QWidget::eventFilter(watched, event);
}

void StorageUnitsGroup::sbtnOEdAddClick()
{
    // The new row is stored at once, so that vOEds always has one unit per row.
    TEdType unit;
    unit.vID = m_table->rowCount() + 1;
    insertUnit(m_table->rowCount(), unit);
    if (m_undo) {
        m_undo->vDataType = AddedUnitUndo;
        m_undo->vInt = unit.vID;
    }
    mdtOEdAfterPost();
    m_grid->setCurrentIndex(m_grid->model()->index(m_table->rowCount() - 1, TypeColumn));
    m_grid->setFocus();
}

void StorageUnitsGroup::sbtnOEdDelClick()
{
    if (m_table->rowCount() > 0) {
        const QModelIndex current = m_grid->currentIndex();
        const int row = current.isValid() ? current.row() : m_table->rowCount() - 1;
        if (m_undo) {
            m_undo->vDataType = DeletedUnitUndo;
            m_undo->vInt = row + 1;
            m_undo->vEd = unitAt(row);
        }
        m_table->removeRow(row);
        mdtOEdAfterDelete();
    }
    updateDeleteButton();
    m_grid->setFocus();
}

void StorageUnitsGroup::mdtOEdAfterPost()
{
    if (m_bulkFill || m_renumbering)
        return;
    updateDeleteButton();
    RebuildOEds();
    RefreshOEdStatistics();
    markChanged();
}

void StorageUnitsGroup::mdtOEdAfterDelete()
{
    if (m_renumbering)
        return;
    renumber();
    RebuildOEds();
    RefreshOEdStatistics();
    markChanged();
}

void StorageUnitsGroup::renumber()
{
    const QScopedValueRollback renumbering(m_renumbering, true);
    RenumberIDs(*m_table);
}

void StorageUnitsGroup::markChanged()
{
    if (m_changed)
        m_changed();
}

void StorageUnitsGroup::RebuildOEds()
{
    if (!m_units)
        return;
    m_units->clear();
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_units->append(unitAt(row));
}

void StorageUnitsGroup::RefreshOEdStatistics()
{
    m_statistics->removeRows(0, m_statistics->rowCount());
    const QList<TEdType> units = m_units ? *m_units : QList<TEdType>();
    qint64 lists = 0, listRis = 0, graphPril = 0, graphSec = 0;
    for (const TEdType &unit : units) {
        lists += unit.vLists;
        listRis += unit.vListRis;
        graphPril += unit.vGraphPril;
        graphSec += unit.vGraphSec;
    }
    m_listsAll->setText(QString::number(lists));
    m_listsRis->setText(QString::number(listRis));
    m_graphAll->setText(QString::number(graphPril));
    m_graphSec->setText(QString::number(graphSec));

    const QStringList &kinds = ValueLists::storageUnitKinds();
    for (int kind = 0; kind < kinds.size(); ++kind) {
        const auto count = std::count_if(units.begin(), units.end(), [kind](const TEdType &u) { return u.vType == kind; });
        if (count == 0)
            continue;
        auto *id = new QStandardItem;
        id->setData(m_statistics->rowCount() + 1, Qt::EditRole);
        auto *typeed = new QStandardItem;
        typeed->setData(kind, Qt::EditRole);
        auto *sum = new QStandardItem;
        sum->setData(int(count), Qt::EditRole);
        m_statistics->appendRow({id, typeed, new QStandardItem(kinds.at(kind)), sum});
    }
}

void StorageUnitsGroup::UndoDeletedUnit(TUndoType &undo)
{
    {
        const QScopedValueRollback bulkFill(m_bulkFill, true);
        const int position = qMax(1, undo.vInt);
        insertUnit(qMin(position - 1, m_table->rowCount()), undo.vEd);
    }
    undo.vDataType = 0;
    renumber();
    mdtOEdAfterPost();
}

void StorageUnitsGroup::UndoAddedUnit(TUndoType &undo)
{
    // Only the unit that was added may go: it is still the last row, numbered as it was added.
    const int last = m_table->rowCount() - 1;
    const bool stillThere = last >= 0 && last + 1 == undo.vInt && countOf(m_table->item(last, IdColumn)) == undo.vInt;
    undo.vDataType = 0;
    if (!stillThere)
        return;
    m_table->removeRow(last);
    mdtOEdAfterDelete();
    updateDeleteButton();
}
