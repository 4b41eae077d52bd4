#pragma once

#include <QDate>
#include <QLineEdit>

// A date box "dd-mm-yyyy"; text that is not a whole valid date gives no date.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(QWidget *parent = nullptr);

    QDate date() const;
    // Complete, but no real day ("31-02-2020"): shown in red, and no date.
    bool isImpossible() const;
    void setDate(const QDate &date);
    void clearDate();
};
