#pragma once

#include <QStatusBar>

class QLabel;
class QProgressBar;

// The main window's status bar: the inventory number, the mode, the description's file
// and its schema, and the progress of a load.
class MainStatusBar : public QStatusBar
{
public:
    enum Panel { InventoryNumber, Mode, Description, Schema };

    explicit MainStatusBar(QWidget *parent);

    void setPanel(Panel panel, const QString &text);
    void setProgress(int value);
    void hideProgress();

private:
    QLabel *m_panels[4] = {};
    QProgressBar *m_progress = nullptr;
};
