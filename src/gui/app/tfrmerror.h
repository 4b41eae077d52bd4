#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

// What the missing-value window reports: ErrCode 1 once a missing field was set.
struct TErrValidateType
{
    int ErrCode = 0;
    QString ErrMessage; // not used
    QPointer<QWidget> ErrComponent; // gets the focus when the user answers "Нет"
};

// The missing-value window shared by the writer and the party dialogs:
// "Да" goes on, "Нет" returns to the field.
class TfrmError : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmError(QWidget *parent = nullptr);

    TErrValidateType MR;

    void FreeError();
    // A later call replaces the field and the control of an earlier one.
    void SetError(const QString &vFieldName, QWidget *vComponent);
    // The question about a date that does not exist, as typed into its box.
    void SetImpossibleDate(const QString &typed, QWidget *vComponent);
    QString errorText() const;

    static QString caption() { return QStringLiteral("  В н и м а н и е"); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_error;
};
