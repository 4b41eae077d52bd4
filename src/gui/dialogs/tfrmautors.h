#pragma once

#include "model/autorstable.h"

#include <QDialog>

class MemoryGrid;
class QPushButton;
class TfrmAutor;

// The list of authors. Its "+", "..." and "-" change the description's list
// at once; the dialog's own OK or Cancel only tells the caller how it closed.
class TfrmAutors : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAutors(TfrmAutor *autor, QWidget *parent = nullptr);

    AutorsTable table;

    void SetAutors(QList<TPersonType> &autors);
    bool GetAutorByIndex(int index, TPersonType &result) const { return table.GetAutorByIndex(index, result); }
    void SetAutorByIndex(int index, const TPersonType &autor) { table.SetAutorByIndex(index, autor); }
    void SetAutorInFormsByIndex(int index);
    void GetAutorFromFormsByIndex(int index);
    int GetMaxAutorID() const { return table.GetMaxAutorID(); }
    QString GetShortNameByIndex(int index) const { return table.GetShortNameByIndex(index); }
    int rowCount() const { return table.rowCount(); }

    MemoryGrid *grid() const { return sdbgAutors; }

public slots:
    void sbtnAddClick();
    void sbtEditClick();
    void sbtDelClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void enableRowButtons();

    TfrmAutor *m_autor;
    MemoryGrid *sdbgAutors;
    QPushButton *sbtnAdd, *sbtEdit, *sbtDel;
};
