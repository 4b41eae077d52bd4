#pragma once

#include <QWidget>

class QPlainTextEdit;
class QToolButton;

// The find-mode window, shown instead of the main window while find mode is on.
class TfrmFind : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmFind(QWidget *parent = nullptr);

    // The window hidden while this one is shown.
    void setMainWindow(QWidget *mainWindow) { m_mainWindow = mainWindow; }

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
    QToolButton *addButton(const QString &name, int x);
    void colourLinkBoxes();

    QWidget *m_mainWindow = nullptr;
    bool m_leaving = false;
};
