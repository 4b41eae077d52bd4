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

    // The number of the finding on the line of the text cursor; 0 on other lines.
    int currentFinding() const;

signals:
    // A double-click or Enter on a finding: the main window goes to its place.
    void findingActivated(int number);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_memo;
};
