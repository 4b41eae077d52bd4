#pragma once

#include <QObject>

class QPlainTextEdit;

// Ctrl+V followed by the release of V strips line breaks, tabs and the Latin
// capital "Z" from the whole text of the box.
class PasteCleaner : public QObject
{
    Q_OBJECT

public:
    static void install(QPlainTextEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PasteCleaner(QPlainTextEdit *box);

    QPlainTextEdit *m_box;
    bool m_pasting = false;
};
