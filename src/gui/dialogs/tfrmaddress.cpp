/*
 * Address editor with one box per entry of AddressFields, kept in m_boxes in the same order, so
 * index i means the same field in SetAdderess, GetAdderess and FormCloseQuery. The OK button sets
 * OkPressed and accepts; done then runs the required-field check and keeps the dialog open when
 * FormCloseQuery returns false. EditForOwner snapshots the content before exec and puts it back on
 * Cancel.
 */
#include "dialogs/tfrmaddress.h"

#include "dialogs/partyform.h"
#include "model/partycatalogue.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace PartyForm;

namespace {

QString textOf(const QWidget *box)
{
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->toPlainText();
    // boxFor creates only these two kinds of box, so anything that is not a QPlainTextEdit is a
    // QLineEdit.
    return static_cast<const QLineEdit *>(box)->text();
}

// By the naming of boxes, "rch" is a multi-line one.
QWidget *boxFor(const char *name, QWidget *parent)
{
    const QString objectName = QString::fromLatin1(name);
    if (objectName.startsWith(QLatin1String("rch")))
        return PartyForm::textBox(objectName, 60, parent);
    return PartyForm::lineEdit(objectName, parent);
}

void setTextOf(QWidget *box, const QString &value)
{
    if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->setPlainText(value);
    else
        static_cast<QLineEdit *>(box)->setText(value);
}

}

TfrmAddress::TfrmAddress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAddress"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Адрес"));
    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(1, 380);
    int row = 0;
    for (const PartyField<TAddressType> &field : AddressFields()) {
        QWidget *box = boxFor(field.editor, this);
        const bool multiLine = qobject_cast<QPlainTextEdit *>(box) != nullptr;
        // A multi-line box's label sits at its top instead of being centred beside it.
        grid->addWidget(label(field.label, this), row, 0, multiLine ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(box, row++, 1);
        m_boxes.append(box);
    }
    grid->addWidget(label(QStringLiteral("* Поля обязательные для заполнения"), this), row++, 0, 1, 2);
    QPushButton *ok = addButtons(this, grid, row, QStringLiteral("sbtnOk"), QStringLiteral("sbtnCancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmAddress::sbtnOkClick);
}

void TfrmAddress::SetAdderess(const TAddressType &a)
{
    const QList<PartyField<TAddressType>> &fields = AddressFields();
    for (int i = 0; i < fields.size(); ++i)
        setTextOf(m_boxes.at(i), a.*std::get<QString TAddressType::*>(fields.at(i).member));
}

bool TfrmAddress::EditForOwner(TAddressType &address)
{
    TAddressType kept;
    GetAdderess(kept);
    if (exec() != Accepted) {
        // Putting back the snapshot leaves the shared dialog with what the previous owner loaded.
        SetAdderess(kept);
        return false;
    }
    GetAdderess(address);
    return true;
}

void TfrmAddress::GetAdderess(TAddressType &a) const
{
    const QList<PartyField<TAddressType>> &fields = AddressFields();
    for (int i = 0; i < fields.size(); ++i)
        a.*std::get<QString TAddressType::*>(fields.at(i).member) = textOf(m_boxes.at(i));
}

void TfrmAddress::AddressClear()
{
    SetAdderess({});
}

void TfrmAddress::showEvent(QShowEvent *event)
{
    // Only a show the program asks for resets OkPressed, not one from the window system such as a
    // restore.
    if (!event->spontaneous())
        OkPressed = false;
    QDialog::showEvent(event);
}

void TfrmAddress::sbtnOkClick()
{
    OkPressed = true;
    accept();
}

void TfrmAddress::done(int result)
{
    // Only an accept that came from OK is checked; a failed check clears OkPressed and returns
    // without closing.
    if (result == Accepted && OkPressed && !FormCloseQuery()) {
        OkPressed = false;
        return;
    }
    QDialog::done(result);
}

// The missing field highest in the dialog is the one reported.
bool TfrmAddress::FormCloseQuery()
{
    m_missing.FreeError();
    const QList<PartyField<TAddressType>> &fields = AddressFields();
    for (int i = 0; i < fields.size() && !m_missing.isSet(); ++i) {
        if (fields.at(i).presence == FieldPresence::Required && textOf(m_boxes.at(i)).isEmpty())
            m_missing.SetError(fields.at(i).dialogCaption, m_boxes.at(i));
    }
    return m_missing.mayClose(m_prompt);
}
