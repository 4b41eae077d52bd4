#pragma once

#include "model/tizvtype.h"

#include <QDialog>

class QPlainTextEdit;
class QRadioButton;

// The notice editor. The radio buttons and the text box update the working
// notice at once; an empty text is accepted.
class TfrmIzv : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmIzv(QWidget *parent = nullptr);

    void SetIzv(const TIzvType &izv);
    void GetIzv(TIzvType &result) const { result = m_izv; }
    void IzvClear();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();

    TIzvType m_izv;
    QRadioButton *srbtIzv, *srbtZam;
    QPlainTextEdit *rchIzvText;
};
