#pragma once

#include <QString>

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Building blocks shared by the party dialogs.
namespace PartyForm {

QLabel *label(const QString &text, QWidget *parent);
QLineEdit *lineEdit(const QString &name, QWidget *parent);
QLineEdit *digitsEdit(const QString &name, QWidget *parent);
// A multi-line box whose pasted text is cleaned.
QPlainTextEdit *textBox(const QString &name, int height, QWidget *parent);
// "Применить" (OK) and "Отмена" (Cancel) at the bottom right of the layout.
QPushButton *addButtons(QDialog *dialog, QGridLayout *layout, int row, const QString &okName,
                        const QString &cancelName);

// The "+", "..." and "-" buttons of a list dialog, in a row at the top left of the layout.
struct ListButtons
{
    QPushButton *add;
    QPushButton *edit;
    QPushButton *remove;
};
ListButtons addListButtons(QDialog *dialog, QGridLayout *layout);

}
