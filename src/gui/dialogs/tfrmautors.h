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

    // The table the dialog shows and changes: the session's; until given one, its own.
    void setTable(AutorsTable &table);
    AutorsTable &table() const { return *m_table; }

    void SetAutors(QList<TPersonType> &autors);
    bool GetAutorByIndex(int index, TPersonType &result) const { return m_table->GetAutorByIndex(index, result); }
    void SetAutorByIndex(int index, const TPersonType &autor) { m_table->SetAutorByIndex(index, autor); }
    void SetAutorInFormsByIndex(int index);
    void GetAutorFromFormsByIndex(int index);
    int GetMaxAutorID() const { return m_table->GetMaxAutorID(); }
    QString GetShortNameByIndex(int index) const { return m_table->GetShortNameByIndex(index); }
    int rowCount() const { return m_table->rowCount(); }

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
    AutorsTable m_ownTable;
    AutorsTable *m_table = &m_ownTable;
    MemoryGrid *sdbgAutors;
    QPushButton *sbtnAdd, *sbtEdit, *sbtDel;
};
