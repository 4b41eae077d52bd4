/*
 * Edits a notice: a kind, chosen with two radio buttons, and a text. The controls write into m_izv
 * on every change, so GetIzv returns what is on screen without any read step. SetIzv only stores
 * the notice. The controls take it over when the dialog is shown, through FormActivate.
 */
#include "dialogs/tfrmizv.h"

#include "dialogs/partyform.h"
#include "model/freerecords.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

TfrmIzv::TfrmIzv(QWidget *parent) : QDialog(parent), m_izv(GetFreeIzv())
{
    setObjectName(QStringLiteral("TfrmIzv"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Извещение"));
    auto *grid = new QGridLayout(this);
    auto *kinds = new QHBoxLayout;
    srbtIzv = new QRadioButton(QStringLiteral("Извещение"), this);
    srbtIzv->setObjectName(QStringLiteral("srbtIzv"));
    srbtIzv->setChecked(true);
    srbtZam = new QRadioButton(QStringLiteral("Замечание к качеству"), this);
    srbtZam->setObjectName(QStringLiteral("srbtZam"));
    kinds->addWidget(srbtIzv);
    kinds->addWidget(srbtZam);
    kinds->addStretch();
    grid->addLayout(kinds, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Замечание:"), this), 1, 0);
    rchIzvText = PartyForm::textBox(QStringLiteral("rchIzvText"), 160, this);
    grid->addWidget(rchIzvText, 2, 0);
    QPushButton *ok = PartyForm::addButtons(this, grid, 3, QStringLiteral("sBitBtn1"), QStringLiteral("sBitBtn2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Only srbtIzv is watched. The two buttons share a parent and so exclude each other: checking
    // srbtZam unchecks srbtIzv, which sets vIsIzv to false.
    connect(srbtIzv, &QRadioButton::toggled, this, [this](bool ticked) { m_izv.vIsIzv = ticked; });
    connect(rchIzvText, &QPlainTextEdit::textChanged, this, [this] { m_izv.vText = rchIzvText->toPlainText(); });
    resize(520, 280);
}

void TfrmIzv::SetIzv(const TIzvType &izv)
{
    m_izv = izv;
}

void TfrmIzv::IzvClear()
{
    m_izv = GetFreeIzv();
    srbtIzv->setChecked(true);
    rchIzvText->clear();
}

void TfrmIzv::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system. Only a show asked for by the program
    // reloads the controls.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void TfrmIzv::FormActivate()
{
    // setChecked and setPlainText fire the change handlers, which write partial values into m_izv
    // during the reload. The copy taken first is put back whole at the end.
    const TIzvType shown = m_izv; // the controls' change handlers write back
    srbtIzv->setChecked(shown.vIsIzv);
    srbtZam->setChecked(!shown.vIsIzv);
    rchIzvText->setPlainText(shown.vText);
    m_izv = shown;
}
