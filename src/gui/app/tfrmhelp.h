#pragma once

#include <QDialog>

// The help window: a fixed description of what the program is for and what it does.
class TfrmHelp : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmHelp(QWidget *parent = nullptr);

    static QString helpText();
};
