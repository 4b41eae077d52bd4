#pragma once

#include <QWidget>

class QLabel;
class TVContentBox;
class TVSection;

// The widget of one summary-content list: the link-line header (edit mode) or a spacer
// (view mode) over the scrolling rows. It shows a list model that someone else owns
// (the description session) and that outlives it.
class TVContent : public QWidget
{
    Q_OBJECT

public:
    explicit TVContent(TVSection &section, QWidget *parent = nullptr);

    // "ContScrollBox", "IllScrollBox" or "TablScrollBox": the name selects the list letter.
    void setListName(const QString &name);

    TVSection *Section() const { return FSection; }
    TVContentBox *FCB() const { return FContentBox; }

    static QString headerCaption();

signals:
    // View mode: the linked text of a row was clicked.
    void linkClicked(int row);
    // Ctrl+F in edit mode: choose the file of the row.
    void chooseFileRequested(int row);

private:
    void showMode(bool editMode);

    TVSection *FSection;
    TVContentBox *FContentBox;
    QLabel *FTopPanel;
    QWidget *FTopBufPanel;
};
