#pragma once

#include "dialogs/partycontext.h"

#include <QObject>

class QAbstractButton;
class PlaceMap;
class QGroupBox;
class QLineEdit;
class TfrmAutor;
class TfrmAutors;

// The authors group of the main window: three boxes with the short names of
// the first three authors, their "..." buttons and "Все авторы (n)".
class AutorsGroup : public QObject
{
    Q_OBJECT

public:
    // Finds edtAut1..3, btnAut1..3 and btnOtherAut among the window's children.
    AutorsGroup(QWidget *window, const PlaceMap &places, TfrmAutors *autors, TfrmAutor *autor, PartyContext context);

    // The group "Авторы*" with its named boxes and buttons.
    static QGroupBox *createBox(QWidget *parent);

    void EditAutorSlot(int n);
    void DeleteAutorSlot(int n);
    void RefreshAutorsView();
    void btnOtherAutClick();
    // After a load or a new description: the table and boxes follow vAutors.
    void ShowAutors();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edtAut[3];
    QAbstractButton *btnAut[3];
    QAbstractButton *btnOtherAut;
    TfrmAutors *m_autors;
    TfrmAutor *m_autor;
    PartyContext m_context;
};
