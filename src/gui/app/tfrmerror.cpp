/*
 * Builds the fixed-size modal warning window: one text label and the buttons "Да" and "Нет", which
 * accept and reject it. Each question is set up by FreeError followed by SetError or
 * SetImpossibleDate, which fill MR and the label. The caller then runs exec; on "Нет",
 * MR.ErrComponent names the control to return to. The window centres itself on the screen each
 * time it is shown.
 */
#include "app/tfrmerror.h"

#include "app/windowplacement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmError::TfrmError(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmError"));
    setWindowTitle(caption());
    setFixedSize(500, 189);
    setModal(true);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *picture = new QLabel(frame);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    m_error = new QLabel(frame);
    m_error->setObjectName(QStringLiteral("slblError"));
    m_error->setWordWrap(true);
    QFont font = m_error->font();
    font.setPixelSize(14);
    m_error->setFont(font);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(picture, 0, Qt::AlignTop);
    frameLayout->addWidget(m_error, 1);

    auto *yes = new QPushButton(QStringLiteral("Да"), this);
    yes->setObjectName(QStringLiteral("btnYes"));
    // As the default button, "Да" is the answer that Enter gives.
    yes->setDefault(true);
    auto *no = new QPushButton(QStringLiteral("Нет"), this);
    no->setObjectName(QStringLiteral("btnNo"));
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
}

void TfrmError::showEvent(QShowEvent *event)
{
    // In the middle of the screen, not over the window that asks.
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

void TfrmError::FreeError()
{
    // Clearing MR keeps a question that sets no control from inheriting the previous one.
    MR.ErrCode = 0;
    MR.ErrComponent = nullptr;
}

void TfrmError::SetError(const QString &vFieldName, QWidget *vComponent)
{
    MR.ErrCode = 1;
    // The field name is quoted on its own line, between the two fixed question texts.
    m_error->setText(QStringLiteral("Не заполнено обязательное поле:\n") + QLatin1Char('"') + vFieldName
                     + QLatin1Char('"') + QLatin1Char('\n') + QStringLiteral("продолжить не зависимо от этого?"));
    // ErrComponent is a QPointer, so a control destroyed before the answer reads as null rather
    // than dangling.
    MR.ErrComponent = vComponent;
}

void TfrmError::SetImpossibleDate(const QString &typed, QWidget *vComponent)
{
    MR.ErrCode = 1;
    m_error->setText(QStringLiteral("Такой даты не существует:\n") + QLatin1Char('"') + typed + QLatin1Char('"')
                     + QStringLiteral("\nпродолжить без неё?"));
    MR.ErrComponent = vComponent;
}

QString TfrmError::errorText() const
{
    return m_error->text();
}
