/*
 * Builds the storage-units panel over a StorageUnitsTable: an editable unit grid with "+" and "-",
 * a read-only statistics grid and four read-only total boxes. The table reports each change
 * through its changed callback to stored, which refreshes the totals and the delete button and
 * then tells the window. Add and delete record their undo step only when an undo record has been
 * set. The work mode given to SetOpen decides whether the grids and buttons can be used.
 */
#include "app/storageunitsgroup.h"

#include "app/columntitlesproxy.h"
#include "app/storageunitdelegate.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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
    // Totals start at "0" and are shown disabled and read-only, since showTotals derives them from
    // the table.
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setFixedWidth(70);
    return box;
}

}

StorageUnitsGroup::StorageUnitsGroup(StorageUnitsTable &table, QWidget *parent) : QWidget(parent), m_model(table)
{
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
    // The unit grid gets three parts of the width and the right column two.
    layout->addWidget(buildUnitsGroup(), 3);
    layout->addLayout(right, 2);

    // Every change the table reports runs stored, which keeps the totals and the delete button in
    // step with it.
    m_model.setChangedCallback([this] { stored(); });
    // Filled again after it was emptied, the grid's hidden row header counts one row
    // too many (a blank, unnumbered row below the units); it takes its rows from the model.
    connect(&m_model.mdtOEd, &MemoryTable::rowsInserted, this, [this] {
        // The header is reset only when its count differs from the model, so ordinary adds leave
        // it as it is.
        if (m_grid->verticalHeader()->count() != m_model.rowCount())
            m_grid->verticalHeader()->reset();
    });
    // The table may already hold rows when the group is built.
    updateDeleteButton();
}

QGroupBox *StorageUnitsGroup::buildUnitsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Единицы хранения"), this);
    group->setObjectName(QStringLiteral("sgbOEd"));
    m_groups << group;
    auto *titles = new ColumnTitlesProxy(this);
    titles->setSourceModel(&m_model.mdtOEd);
    m_grid = makeGrid(QStringLiteral("sdbgOEd"), titles, group);
    m_grid->setItemDelegate(new StorageUnitDelegate(m_grid));
    // The kind number column stays hidden; the delegate writes it whenever a type name is chosen.
    m_grid->setColumnHidden(KindColumn, true);
    // Any trigger opens the editor, so typing into a cell starts editing at once.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->setMinimumHeight(170);
    // The filter catches the pointer leaving the grid, which eventFilter uses to store the cell
    // being edited.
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
    auto *titles = new ColumnTitlesProxy(this);
    titles->setSourceModel(&m_model.mdtEd);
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
    // all and part are references to member pointers, so each call fills the pair of boxes that
    // the caller names.
    all = makeTotalBox(allName, group);
    part = makeTotalBox(partName, group);
    auto *layout = new QGridLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("Всего"), group), 0, 0);
    layout->addWidget(all, 0, 1);
    layout->addWidget(new QLabel(partLabel, group), 1, 0);
    layout->addWidget(part, 1, 1);
    return group;
}

void StorageUnitsGroup::showUnits()
{
    showTotals();
    updateDeleteButton();
}

void StorageUnitsGroup::SetOpen(bool open)
{
    m_open = open;
    // Editing mode alone enables the grids and "+"; "-" also needs a row, so it goes through
    // updateDeleteButton.
    m_grid->setEnabled(open);
    m_statGrid->setEnabled(open);
    m_add->setEnabled(open);
    updateDeleteButton();
}

void StorageUnitsGroup::updateDeleteButton()
{
    m_delete->setEnabled(m_open && m_model.rowCount() > 0);
}

void StorageUnitsGroup::PostPendingEdit()
{
    // The editor stays open, so that the user can go on typing in the same cell.
    const QModelIndex current = m_grid->currentIndex();
    // indexWidget gives the editor open on the current cell, if any. commitData is a protected
    // slot of the view, so it is invoked by name; it writes the value through the delegate without
    // closing the editor.
    if (QWidget *editor = m_grid->indexWidget(current))
        QMetaObject::invokeMethod(m_grid, "commitData", Q_ARG(QWidget *, editor));
}

bool StorageUnitsGroup::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer leaving the grid stores the row, as leaving it with the focus does.
    if (watched == m_grid && event->type() == QEvent::Leave)
        PostPendingEdit();
    // The event is not consumed, so the grid still handles Leave itself.
    return QWidget::eventFilter(watched, event);
}

void StorageUnitsGroup::sbtnOEdAddClick()
{
    const StorageUnitUndo undo = m_model.AddUnit();
    if (m_undo)
        m_undo->record(undo);
    // The new row is taken to be the last one: its type cell becomes current and the grid gets the
    // focus, so typing starts there.
    m_grid->setCurrentIndex(m_grid->model()->index(m_model.rowCount() - 1, TypeColumn));
    m_grid->setFocus();
}

void StorageUnitsGroup::sbtnOEdDelClick()
{
    if (m_model.rowCount() > 0) {
        const QModelIndex current = m_grid->currentIndex();
        // Without a current cell the last row is removed; with three rows and none selected, row 2
        // goes.
        const int row = current.isValid() ? current.row() : m_model.rowCount() - 1;
        // RemoveUnit may give no undo step; the optional is passed on to record as it is.
        const std::optional<StorageUnitUndo> undo = m_model.RemoveUnit(row);
        if (m_undo)
            m_undo->record(undo);
    }
    // This runs even when nothing was removed, so the button ends up disabled on an empty table.
    updateDeleteButton();
    m_grid->setFocus();
}

// A row stored, added, deleted or put back.
void StorageUnitsGroup::stored()
{
    updateDeleteButton();
    showTotals();
    if (m_changed)
        m_changed();
}

void StorageUnitsGroup::showTotals()
{
    const StorageUnitsTable::Totals totals = m_model.totals();
    m_listsAll->setText(QString::number(totals.lists));
    m_listsRis->setText(QString::number(totals.listRis));
    m_graphAll->setText(QString::number(totals.graphPril));
    m_graphSec->setText(QString::number(totals.graphSec));
}
