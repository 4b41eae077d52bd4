/*
 * Drives the notice grid dbgIzv over the session's IzvTable together with its "+", "-" and "..."
 * buttons. Adds and deletes go through the table and are recorded in the shared undo record, so
 * Undo can take them back. An edit resets the undo record instead. After each change the selection
 * and the enabled state of "-" and "..." follow the row count and the work mode.
 */
#include "dialogs/izvgroup.h"

#include "dialogs/memorygrid.h"
#include "dialogs/placemap.h"
#include "dialogs/tfrmizv.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

IzvGroup::IzvGroup(QWidget *window, const PlaceMap &places, TfrmIzv *izv, PartyContext context)
    : QObject(window), table(*context.notices), m_izv(izv), m_context(std::move(context))
{
    dbgIzv = places.find<QTableView>("dbgIzv");
    sbtIzvAdd = places.find<QAbstractButton>("sbtIzvAdd");
    sbtnIzvDel = places.find<QAbstractButton>("sbtnIzvDel");
    sbtnIzvEdit = places.find<QAbstractButton>("sbtnIzvEdit");
    // m_box is null when the grid's parent is not a group box, and SetModeAccess checks for that.
    m_box = qobject_cast<QGroupBox *>(dbgIzv->parentWidget());
    MemoryGrid::bind(dbgIzv, &table.mdtIzv);
    dbgIzv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgIzv->setColumnWidth(0, 60);
    // The "type" column is found by name, so it keeps its width wherever the table places it.
    dbgIzv->setColumnWidth(table.mdtIzv.column(QStringLiteral("type")), 160);
    connect(sbtIzvAdd, &QAbstractButton::clicked, this, &IzvGroup::sbtIzvAddClick);
    connect(sbtnIzvDel, &QAbstractButton::clicked, this, &IzvGroup::sbtnIzvDelClick);
    connect(sbtnIzvEdit, &QAbstractButton::clicked, this, &IzvGroup::sbtnIzvEditClick);
    // The group starts locked whatever the mode, until SetModeAccess is called.
    sbtIzvAdd->setEnabled(false);
    dbgIzv->setEnabled(false);
    enableRowButtons();
}

QGroupBox *IzvGroup::createBox(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("Извещения"), parent);
    auto *layout = new QGridLayout(group);
    auto *buttons = new QHBoxLayout;
    for (auto [name, text] : {std::pair{"sbtIzvAdd", "+"}, std::pair{"sbtnIzvDel", "-"},
                              std::pair{"sbtnIzvEdit", "..."}}) {
        auto *button = new QPushButton(QString::fromLatin1(text), group);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(28, 24);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons, 0, 0);
    auto *grid = new MemoryGrid(group);
    grid->setObjectName(QStringLiteral("dbgIzv"));
    layout->addWidget(grid, 1, 0);
    return group;
}

void IzvGroup::RefreshIzvGrid(const QList<TIzvType> &list)
{
    table.RefreshIzvGrid(list);
    showNotices();
}

void IzvGroup::showNotices()
{
    // Selects the first row; an empty table leaves the selection as it is.
    MemoryGrid::selectRow(dbgIzv, 0);
    enableRowButtons();
}

void IzvGroup::sbtIzvAddClick()
{
    m_izv->IzvClear();
    if (m_izv->exec() != QDialog::Accepted)
        return;
    TIzvType izv;
    m_izv->GetIzv(izv);
    m_context.undo->record(table.Append(izv));
    // The new notice is the last row, so it becomes current.
    MemoryGrid::selectRow(dbgIzv, table.rowCount() - 1);
    m_context.markUnsaved();
    enableRowButtons();
}

void IzvGroup::sbtnIzvEditClick()
{
    const int row = MemoryGrid::currentRowOf(dbgIzv);
    if (row < 0)
        return;
    // The replace below is not recorded, and the reset means a later Undo can no longer reach an
    // earlier add or delete.
    m_context.undo->reset();
    m_izv->SetIzv(table.IzvAt(row));
    if (m_izv->exec() != QDialog::Accepted)
        return;
    TIzvType izv;
    m_izv->GetIzv(izv);
    table.Replace(row, izv);
    m_context.markUnsaved();
}

void IzvGroup::sbtnIzvDelClick()
{
    const int row = MemoryGrid::currentRowOf(dbgIzv);
    if (row < 0)
        return;
    m_context.undo->record(table.Remove(row));
    // Deleting row 2 of three leaves two rows, so min(2, 1) selects row 1, the new last row.
    // Deleting the only row gives -1, which selectRow ignores.
    MemoryGrid::selectRow(dbgIzv, std::min(row, table.rowCount() - 1));
    m_context.markUnsaved();
    enableRowButtons();
}

bool IzvGroup::Undo()
{
    // When the record holds another kind of step, nothing changes and the caller gets false.
    if (!m_context.undo->takeBack<IzvUndo>(table))
        return false;
    MemoryGrid::selectRow(dbgIzv, 0);
    enableRowButtons();
    m_context.markUnsaved();
    return true;
}

void IzvGroup::SetModeAccess()
{
    const bool acceptance = m_context.acceptanceMode();
    sbtIzvAdd->setEnabled(acceptance);
    dbgIzv->setEnabled(acceptance);
    if (m_box) {
        QPalette palette = m_box->palette();
        // The title turns grey outside acceptance mode.
        palette.setColor(QPalette::WindowText, acceptance ? QColor(Qt::black) : QColor(128, 128, 128));
        m_box->setPalette(palette);
    }
    enableRowButtons();
}

// "-" and "..." need a notice to act on and acceptance mode, also after an
// undo that empties the list or a switch to editing mode.
void IzvGroup::enableRowButtons()
{
    const bool enabled = m_context.acceptanceMode() && table.rowCount() > 0;
    sbtnIzvDel->setEnabled(enabled);
    sbtnIzvEdit->setEnabled(enabled);
}
