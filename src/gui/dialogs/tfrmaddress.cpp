#include "dialogs/tfrmaddress.h"

#include "dialogs/partyform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace PartyForm;

TfrmAddress::TfrmAddress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmAddress"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Адрес"));
    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(1, 380);
    int row = 0;
    auto addLine = [&](const QString &name, const QString &caption) {
        QLineEdit *edit = lineEdit(name, this);
        grid->addWidget(label(caption, this), row, 0);
        grid->addWidget(edit, row++, 1);
        return edit;
    };
    sedtCountry = addLine(QStringLiteral("sedtCountry"), QStringLiteral("Страна"));
    sedtDistrict = addLine(QStringLiteral("sedtDistrict"), QStringLiteral("Область"));
    sedtRegion = addLine(QStringLiteral("sedtRegion"), QStringLiteral("Район"));
    sedtSettlement = addLine(QStringLiteral("sedtSettlement"), QStringLiteral("Город (поселок)*"));
    sedtStreet = addLine(QStringLiteral("sedtStreet"), QStringLiteral("Улица*"));
    sedthouse = addLine(QStringLiteral("sedthouse"), QStringLiteral("Дом*"));
    sedtBuilding = addLine(QStringLiteral("sedtBuilding"), QStringLiteral("Блок"));
    sedtFlat = addLine(QStringLiteral("sedtFlat"), QStringLiteral("Квартира (офис)"));
    sedtPostCode = addLine(QStringLiteral("sedtPostCode"), QStringLiteral("Почтовый индекс"));
    sedtPostBox = addLine(QStringLiteral("sedtPostBox"), QStringLiteral("Почтовый ящик"));
    rchNontypical = textBox(QStringLiteral("rchNontypical"), 60, this);
    grid->addWidget(label(QStringLiteral("Дополнительные\nсведения"), this), row, 0, Qt::AlignTop);
    grid->addWidget(rchNontypical, row++, 1);
    grid->addWidget(label(QStringLiteral("* Поля обязательные для заполнения"), this), row++, 0, 1, 2);
    QPushButton *ok = addButtons(this, grid, row, QStringLiteral("sbtnOk"), QStringLiteral("sbtnCancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmAddress::sbtnOkClick);
}

QList<QLineEdit *> TfrmAddress::boxes() const
{
    return {sedtCountry, sedtDistrict, sedtRegion, sedtSettlement, sedtStreet,
            sedthouse,   sedtBuilding, sedtFlat,   sedtPostCode,   sedtPostBox};
}

void TfrmAddress::SetAdderess(const TAddressType &a)
{
    const QList<QString> texts = {a.vCountry, a.vDistrict, a.vRegion, a.vSettlement, a.vStreet,
                                  a.vHouse,   a.vBuilding, a.vFlat,   a.vPostCode,   a.vPostBox};
    const QList<QLineEdit *> edits = boxes();
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(texts[i]);
    rchNontypical->setPlainText(a.vNontypical);
}

bool TfrmAddress::EditForOwner(TAddressType &address)
{
    TAddressType kept;
    GetAdderess(kept);
    if (exec() != Accepted) {
        SetAdderess(kept);
        return false;
    }
    GetAdderess(address);
    return true;
}

void TfrmAddress::GetAdderess(TAddressType &a) const
{
    QString *texts[] = {&a.vCountry, &a.vDistrict, &a.vRegion, &a.vSettlement, &a.vStreet,
                        &a.vHouse,   &a.vBuilding, &a.vFlat,   &a.vPostCode,   &a.vPostBox};
    const QList<QLineEdit *> edits = boxes();
    for (int i = 0; i < edits.size(); ++i)
        *texts[i] = edits[i]->text();
    a.vNontypical = rchNontypical->toPlainText();
}

void TfrmAddress::AddressClear()
{
    SetAdderess({});
}

void TfrmAddress::showEvent(QShowEvent *event)
{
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
    if (sedthouse->text().isEmpty())
        m_missing.SetError(QStringLiteral("Дом"), sedthouse);
    if (sedtStreet->text().isEmpty())
        m_missing.SetError(QStringLiteral("Улца"), sedtStreet);
    if (sedtSettlement->text().isEmpty())
        m_missing.SetError(QStringLiteral("Город (поселок)"), sedtSettlement);
    return m_missing.mayClose(m_prompt);
}
