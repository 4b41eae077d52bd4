#pragma once

#include "dialogs/partycontext.h"
#include "model/izvtable.h"

#include <QObject>

class QTableView;
class QAbstractButton;
class PlaceMap;
class QGroupBox;
class TfrmIzv;

// The notices group of the main window: the notice table with "+", "-" and
// "...", open only in acceptance mode.
class IzvGroup : public QObject
{
    Q_OBJECT

public:
    // Finds the grid dbgIzv, sbtIzvAdd, sbtnIzvDel and sbtnIzvEdit
    // among the window's children.
    IzvGroup(QWidget *window, const PlaceMap &places, TfrmIzv *izv, PartyContext context);

    // The group "Извещения" with its named grid and buttons.
    static QGroupBox *createBox(QWidget *parent);

    IzvTable &table; // the session's

    void RefreshIzvGrid(const QList<TIzvType> &list);
    // The table was filled anew by its owner (a load, a new description): the grid follows.
    void showNotices();
    void sbtIzvAddClick();
    void sbtnIzvDelClick();
    void sbtnIzvEditClick();
    // Undo of the notice steps; false when the undo record holds another kind.
    bool Undo();
    // The group follows the work mode: open in acceptance mode only.
    void SetModeAccess();

private:
    void enableRowButtons();

    QTableView *dbgIzv;
    QAbstractButton *sbtIzvAdd, *sbtnIzvDel, *sbtnIzvEdit;
    QGroupBox *m_box;
    TfrmIzv *m_izv;
    PartyContext m_context;
};
