#pragma once

#include "model/storageunitstable.h"
#include "session/tundotype.h"

#include <QList>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLineEdit;
class QTableView;
class QToolButton;

// The storage units of a report: the grid of the unit table with "+" and "-", the
// statistics by kind and the four totals, over the core's StorageUnitsTable.
class StorageUnitsGroup : public QWidget
{
    Q_OBJECT

public:
    using enum StorageUnitsTable::Column;

    // table: the session's, which outlives the group.
    explicit StorageUnitsGroup(StorageUnitsTable &table, QWidget *parent = nullptr);

    // Collaborators owned by the main window.
    void setUndoRecord(TUndoType *undo) { m_undo = undo; }
    void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

    // The table was filled anew (a load, a new description): totals and buttons follow.
    void showUnits();
    // The work mode: the table, "+" and the statistics are open only in editing mode.
    void SetOpen(bool open);
    bool isOpen() const { return m_open; }
    // Stores the cell that is still being edited; a cell left as it was changes nothing.
    void PostPendingEdit();

    void sbtnOEdAddClick();
    void sbtnOEdDelClick();

    StorageUnitsTable &table() { return m_model; }
    MemoryTable *units() { return &m_model.mdtOEd; }
    MemoryTable *statistics() { return &m_model.mdtEd; }
    QList<QGroupBox *> groups() const { return m_groups; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *buildUnitsGroup();
    QGroupBox *buildStatisticsGroup();
    QGroupBox *buildTotalsGroup(const QString &title, const QString &allName, const QString &partName,
                                const QString &partLabel, QLineEdit *&all, QLineEdit *&part);
    void stored();
    void showTotals();
    void updateDeleteButton();

    StorageUnitsTable &m_model;
    TUndoType *m_undo = nullptr;
    std::function<void()> m_changed;
    bool m_open = true;

    QTableView *m_grid = nullptr;
    QTableView *m_statGrid = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_delete = nullptr;
    QLineEdit *m_listsAll = nullptr;
    QLineEdit *m_listsRis = nullptr;
    QLineEdit *m_graphAll = nullptr;
    QLineEdit *m_graphSec = nullptr;
    QList<QGroupBox *> m_groups;
};
