/*
 * List dialog over an AutorsTable shown in the sdbgAutors grid: its own table until setTable
 * points it at another. Add, edit and delete run the shared TfrmAutor modally and write into the
 * table as soon as that editor is accepted. Edit and delete work on the grid's current row and are
 * enabled only while the table has rows.
 */
#include "dialogs/tfrmautors.h"

#include "dialogs/memorygrid.h"
#include "dialogs/partyform.h"
#include "dialogs/tfrmautor.h"

#include <QGridLayout>
#include <QPushButton>
#include <QShowEvent>

TfrmAutors::TfrmAutors(TfrmAutor *autor, QWidget *parent) : QDialog(parent), m_autor(autor)
{
    setObjectName(QStringLiteral("TfrmAutors"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Авторы"));
    auto *grid = new QGridLayout(this);
    const PartyForm::ListButtons buttons = PartyForm::addListButtons(this, grid);
    sbtnAdd = buttons.add;
    sbtEdit = buttons.edit;
    sbtDel = buttons.remove;
    sdbgAutors = new MemoryGrid(this);
    sdbgAutors->setObjectName(QStringLiteral("sdbgAutors"));
    sdbgAutors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid starts on the dialog's own table so it has a model from the start.
    setTable(m_ownTable);
    grid->addWidget(sdbgAutors, 1, 0);
    QPushButton *ok = PartyForm::addButtons(this, grid, 2, QStringLiteral("sBitBtn1"), QStringLiteral("sBitBtn2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbtnAdd, &QPushButton::clicked, this, &TfrmAutors::sbtnAddClick);
    connect(sbtEdit, &QPushButton::clicked, this, &TfrmAutors::sbtEditClick);
    connect(sbtDel, &QPushButton::clicked, this, &TfrmAutors::sbtDelClick);
    connect(sdbgAutors, &QAbstractItemView::doubleClicked, this, &TfrmAutors::sbtEditClick);
    resize(560, 360);
}

void TfrmAutors::setTable(AutorsTable &table)
{
    m_table = &table;
    sdbgAutors->setTable(&m_table->mdtAutors);
    // The widths are applied again on each call, together with the new model.
    sdbgAutors->setColumnWidth(0, 60);
    sdbgAutors->setColumnWidth(m_table->mdtAutors.column(QStringLiteral("LastName")), 170);
    sdbgAutors->setColumnWidth(m_table->mdtAutors.column(QStringLiteral("FirstName")), 150);
}

void TfrmAutors::SetAutors(QList<TPersonType> &autors)
{
    m_table->SetAutors(autors);
    sdbgAutors->setCurrentRow(0);
    enableRowButtons();
}

void TfrmAutors::SetAutorInFormsByIndex(int index)
{
    TPersonType autor;
    // An index with no row leaves the editor as it was.
    if (m_table->GetAutorByIndex(index, autor))
        m_autor->SetAutor(autor);
}

void TfrmAutors::GetAutorFromFormsByIndex(int index)
{
    TPersonType autor;
    // The stored person is read first so the fields GetAutor does not write keep their table
    // values.
    if (!m_table->GetAutorByIndex(index, autor))
        return;
    m_autor->GetAutor(autor);
    m_table->SetAutorByIndex(index, autor);
}

void TfrmAutors::sbtnAddClick()
{
    // Clearing first keeps the previous person's data out of the new one.
    m_autor->AutorClear();
    if (m_autor->exec() != Accepted)
        return;
    TPersonType autor;
    m_autor->GetAutor(autor);
    m_table->AppendAutor(autor);
    sdbgAutors->setCurrentRow(m_table->rowCount() - 1);
    enableRowButtons();
}

void TfrmAutors::sbtEditClick()
{
    // A double-click also lands here; with no current row nothing opens.
    const int index = sdbgAutors->currentRow();
    if (index < 0)
        return;
    SetAutorInFormsByIndex(index);
    if (m_autor->exec() == Accepted)
        GetAutorFromFormsByIndex(index);
}

void TfrmAutors::sbtDelClick()
{
    const int index = sdbgAutors->currentRow();
    if (index < 0)
        return;
    m_table->DeleteAutor(index);
    // The selection stays at the same index or moves to the new last row; example: with three
    // rows, deleting index 2 selects index 1, and deleting the only row gives -1.
    sdbgAutors->setCurrentRow(std::min(index, m_table->rowCount() - 1));
    enableRowButtons();
}

void TfrmAutors::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        enableRowButtons();
    QDialog::showEvent(event);
}

void TfrmAutors::enableRowButtons()
{
    const bool rows = m_table->rowCount() > 0;
    sbtEdit->setEnabled(rows);
    sbtDel->setEnabled(rows);
}
