#pragma once

#include <QWidget>

class QPlainTextEdit;

// "Ведомость ошибок": the text of the last error statement, shown without blocking the main window.
class TfrmErrorList : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmErrorList(QWidget *parent = nullptr);

    // Replaces the text and brings the window up without blocking.
    void ShowStatement(const QString &text);
    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_memo;
};
