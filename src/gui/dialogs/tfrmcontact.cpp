/*
 * Contact editor with two grids, phones and e-mails, each over a MemoryTable and tracked by a
 * Table record holding its grid, value column and one pending row index. A row the user edits or
 * adds becomes pending; when the current row changes, focus leaves the grid, a row is added or
 * GetContact runs, storePending drops that row if its value is still empty and renumbers the IDs.
 * m_filling is raised while the code itself adds, removes or loads rows, so those changes mark
 * nothing pending. EditForOwner snapshots the content and puts it back on Cancel.
 */
#include "dialogs/tfrmcontact.h"

#include "dialogs/memorygrid.h"
#include "dialogs/partyform.h"
#include "model/modelhelpers.h"
#include "model/partytexts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QScopedValueRollback>

namespace {

// The kind column is chosen from the kinds table; the hidden kind follows.
class PhoneKindDelegate : public QStyledItemDelegate
{
public:
    PhoneKindDelegate(MemoryTable &kinds, MemoryTable &phones, QObject *parent)
        : QStyledItemDelegate(parent), m_kinds(kinds), m_phones(phones)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        for (int row = 0; row < m_kinds.rowCount(); ++row)
            combo->addItem(m_kinds.value(row, QStringLiteral("value")).toString(),
                           m_kinds.value(row, QStringLiteral("id")));
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // findData gives -1 for a kind not in the list, which leaves the combo with no selection.
        combo->setCurrentIndex(combo->findData(m_phones.value(index.row(), QStringLiteral("phonetype"))));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // With nothing chosen the row is left unchanged.
        if (combo->currentIndex() < 0)
            return;
        const int kind = combo->currentData().toInt();
        // Writes straight to the phones table, keeping the kind id and its displayed name
        // together.
        m_phones.setValue(index.row(), QStringLiteral("phonetype"), kind);
        m_phones.setValue(index.row(), QStringLiteral("type"), PhoneKindName(kind));
    }

private:
    MemoryTable &m_kinds;
    MemoryTable &m_phones;
};

}

TfrmContact::TfrmContact(QWidget *parent)
    : QDialog(parent),
      mdtPhoneType({{QStringLiteral("id")}, {QStringLiteral("value")}}),
      mdtPhone({{QStringLiteral("ID"), QStringLiteral(" № п/п")},
                {QStringLiteral("phonetype"), {}, false},
                {QStringLiteral("type"), QStringLiteral("               Тип"), true, true},
                {QStringLiteral("phone"), QStringLiteral("               Телефон"), true, true}}),
      mdtEMail({{QStringLiteral("ID"), QStringLiteral(" № п/п")},
                {QStringLiteral("email"), QStringLiteral("                                 Эл. почта"), true, true}})
{
    setObjectName(QStringLiteral("TfrmContact"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Контакт"));
    // The kinds table lists each id from 0 to PhoneKindCount - 1 with its name, the choices
    // offered in the kind column.
    for (int kind = 0; kind < PhoneKindCount; ++kind)
        mdtPhoneType.appendRow({{QStringLiteral("id"), kind}, {QStringLiteral("value"), PhoneKindName(kind)}});

    m_phones = {&mdtPhone, nullptr, QStringLiteral("phone")};
    m_emails = {&mdtEMail, nullptr, QStringLiteral("email")};
    auto *grid = new QGridLayout(this);
    // addGroup returns the grid; its parent is the group box that goes into the layout.
    grid->addWidget(addGroup(QStringLiteral("Телефоны"), QStringLiteral("sdbgPhone"), m_phones,
                             QStringLiteral("sbtnPhoneAdd"), QStringLiteral("sbtnPhoneDel"),
                             &TfrmContact::sbtnPhoneAddClick, &TfrmContact::sbtnPhoneDelClick)
                        ->parentWidget(),
                    0, 0);
    grid->addWidget(addGroup(QStringLiteral("Электронная почта"), QStringLiteral("sdbgEMail"), m_emails,
                             QStringLiteral("sbtnEMailAdd"), QStringLiteral("sbtnEMailDel"),
                             &TfrmContact::sbtnEMailAddClick, &TfrmContact::sbtnEMailDelClick)
                        ->parentWidget(),
                    1, 0);
    m_phones.grid->setItemDelegateForColumn(mdtPhone.column(QStringLiteral("type")),
                                            new PhoneKindDelegate(mdtPhoneType, mdtPhone, this));
    m_phones.grid->setColumnWidth(0, 60);
    m_phones.grid->setColumnWidth(mdtPhone.column(QStringLiteral("type")), 160);
    m_emails.grid->setColumnWidth(0, 60);
    QPushButton *ok = PartyForm::addButtons(this, grid, 2, QStringLiteral("sbtnOk"), QStringLiteral("sbtnCancel"));
    connect(ok, &QPushButton::clicked, this, [this] {
        OkPressed = true;
        accept();
    });
    // Every focus change in the application is watched, so leaving a grid for any widget stores
    // its pending row.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { storeLeftGrids(now); });
    resize(520, 440);
}

TfrmContact::~TfrmContact()
{
    // Disconnecting here stops the lambda from running on members while the dialog is being
    // destroyed.
    disconnect(m_focusWatch);
}

MemoryGrid *TfrmContact::addGroup(const QString &caption, const QString &name, Table &t, const QString &addName,
                                  const QString &delName, void (TfrmContact::*add)(), void (TfrmContact::*del)())
{
    auto *group = new QGroupBox(caption, this);
    auto *layout = new QVBoxLayout(group);
    auto *buttons = new QHBoxLayout;
    for (auto [buttonName, text, slot] : {std::tuple{addName, QStringLiteral("+"), add},
                                          std::tuple{delName, QStringLiteral("-"), del}}) {
        auto *button = new QPushButton(text, group);
        button->setObjectName(buttonName);
        button->setFixedSize(28, 24);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    t.grid = new MemoryGrid(group);
    t.grid->setObjectName(name);
    t.grid->setTable(t.table);
    t.grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(t.grid);
    // The grid must exist before watchRows, which connects to its selection model.
    watchRows(t);
    return t.grid;
}

// A user's edit makes the row pending; moving to another row stores it.
void TfrmContact::watchRows(Table &t)
{
    // The lambdas keep a reference to the Table member, which lives as long as the dialog; edits
    // to the ID column never mark a row.
    connect(t.table, &MemoryTable::dataChanged, this, [this, &t](const QModelIndex &index) {
        if (!m_filling && index.column() != t.table->column(QStringLiteral("ID")))
            t.pending = index.row();
    });
    connect(t.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, &t](const QModelIndex &current) {
                // Moving onto the pending row itself, as addRow does, stores nothing.
                if (t.pending >= 0 && current.row() != t.pending)
                    storePending(t);
            });
}

void TfrmContact::storeLeftGrids(QWidget *now)
{
    for (Table *t : {&m_phones, &m_emails}) {
        // A grid counts as still focused when focus is on it or inside it, such as on its cell
        // editor; losing focus to no widget stores as well.
        if (t->pending >= 0 && !(now && (now == t->grid || t->grid->isAncestorOf(now))))
            storePending(*t);
    }
}

void TfrmContact::addRow(Table &t, const QVariantMap &values)
{
    // Storing first drops an earlier empty row, so the new ID of rowCount + 1 follows on: with
    // rows 1 and 2 and an empty pending row 3, the empty row goes and the new row gets 3.
    storePending(t);
    QVariantMap row = values;
    row.insert(QStringLiteral("ID"), t.table->rowCount() + 1);
    const int index = [&] {
        // Raised so the append itself marks nothing; the new row is made pending just below.
        const QScopedValueRollback filling(m_filling, true);
        return t.table->appendRow(row);
    }();
    t.pending = index;
    // The value cell of the new row becomes current, ready for typing; since it is the pending
    // row, currentRowChanged stores nothing.
    t.grid->setCurrentIndex(t.grid->tableIndex(index, t.valueColumn));
}

void TfrmContact::deleteRow(Table &t)
{
    const int row = t.grid->currentRow();
    if (t.table->rowCount() == 0 || row < 0)
        return;
    // The pending index follows the deletion: with pending 3, deleting row 1 makes it 2; deleting
    // the pending row itself clears it.
    if (t.pending == row)
        t.pending = -1;
    else if (t.pending > row)
        --t.pending;
    const QScopedValueRollback filling(m_filling, true);
    t.table->removeRowAt(row);
    RenumberIDs(*t.table);
}

void TfrmContact::storePending(Table &t)
{
    const int row = t.pending;
    // Cleared before anything else, so each pending row is looked at once; the range check covers
    // a row removed in the meantime.
    t.pending = -1;
    if (row < 0 || row >= t.table->rowCount())
        return;
    // A row with a value is kept; only an empty one is removed.
    if (!t.table->value(row, t.valueColumn).toString().isEmpty())
        return;
    const QScopedValueRollback filling(m_filling, true);
    t.table->removeRowAt(row);
    RenumberIDs(*t.table);
}

void TfrmContact::sbtnPhoneAddClick()
{
    // A new phone starts with kind 0 and that kind's name.
    addRow(m_phones, {{QStringLiteral("phonetype"), 0}, {QStringLiteral("type"), PhoneKindName(0)}});
}

void TfrmContact::sbtnPhoneDelClick()
{
    deleteRow(m_phones);
}

void TfrmContact::sbtnEMailAddClick()
{
    addRow(m_emails, {});
}

void TfrmContact::sbtnEMailDelClick()
{
    deleteRow(m_emails);
}

void TfrmContact::sdbgPhoneExit()
{
    storePending(m_phones);
}

void TfrmContact::sdbgEMailExit()
{
    storePending(m_emails);
}

void TfrmContact::SetContact(const TContactType &contact)
{
    ContactClear();
    // The loaded rows keep the IDs they came with and mark nothing pending.
    const QScopedValueRollback filling(m_filling, true);
    for (const TPhoneType &phone : contact.vPhones)
        mdtPhone.appendRow({{QStringLiteral("ID"), phone.vID},
                            {QStringLiteral("phonetype"), phone.vKind},
                            {QStringLiteral("type"), PhoneKindName(phone.vKind)},
                            {QStringLiteral("phone"), phone.vNumber}});
    for (const TEMailType &email : contact.vEMails)
        mdtEMail.appendRow({{QStringLiteral("ID"), email.vID}, {QStringLiteral("email"), email.vEMail}});
}

bool TfrmContact::EditForOwner(TContactType &contact)
{
    TContactType kept;
    GetContact(kept);
    if (exec() != Accepted) {
        SetContact(kept);
        return false;
    }
    // Emptied because GetContact appends to what it is given.
    contact = {};
    GetContact(contact);
    return true;
}

void TfrmContact::GetContact(TContactType &result)
{
    // Stored first so an empty row just added is not returned.
    storePending(m_phones);
    storePending(m_emails);
    for (int row = 0; row < mdtPhone.rowCount(); ++row)
        result.vPhones.append({mdtPhone.value(row, QStringLiteral("ID")).toInt(),
                               mdtPhone.value(row, QStringLiteral("phonetype")).toInt(),
                               mdtPhone.value(row, QStringLiteral("phone")).toString()});
    for (int row = 0; row < mdtEMail.rowCount(); ++row)
        result.vEMails.append({mdtEMail.value(row, QStringLiteral("ID")).toInt(),
                               mdtEMail.value(row, QStringLiteral("email")).toString()});
}

void TfrmContact::ContactClear()
{
    // The pending indexes are reset with the tables so they cannot point at rows of the next
    // content.
    m_phones.pending = -1;
    m_emails.pending = -1;
    mdtPhone.clear();
    mdtEMail.clear();
}

void TfrmContact::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        OkPressed = false;
    QDialog::showEvent(event);
}
