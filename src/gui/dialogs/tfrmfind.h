#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QToolButton;

// The find-mode window, shown instead of the main window while find mode is on.
// It is a window of its own, without a parent, so that it has its own taskbar button.
class TfrmFind : public QWidget
{
    Q_OBJECT

public:
    // The window swaps with the main window given (hidden while this one is shown), without
    // being its child; the main window owns it.
    explicit TfrmFind(QWidget *mainWindow = nullptr);

    // Swaps the two windows; findMode follows.
    void ToggleFindMode(bool &findMode);
    void EnterFindMode(bool &findMode);
    void LeaveFindMode(bool &findMode);

signals:
    // The user closed the window: find mode is over.
    void closedByUser();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPlainTextEdit *addBox(const QString &name, int x, int y, int width);
    QList<QPlainTextEdit *> m_linkBoxes; // the file, page and address boxes, coloured as link lines
    QToolButton *addButton(const QString &name, int x);
    void colourLinkBoxes();

    QPointer<QWidget> m_mainWindow;
    bool m_leaving = false;
};
