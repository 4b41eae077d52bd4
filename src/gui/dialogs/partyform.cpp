/*
 * Creates the widgets the party dialogs share, each given its parent so Qt deletes it with the
 * dialog, with the editors and buttons named so they can be found by object name. addListButtons
 * fills the grid's top-left cell, and addButtons puts OK and Cancel in a full-width row at the
 * given row and returns OK for the caller to connect.
 */
#include "dialogs/partyform.h"

#include "dialogs/pastecleaner.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace PartyForm {

QLabel *label(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

QLineEdit *lineEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLineEdit *digitsEdit(const QString &name, QWidget *parent)
{
    QLineEdit *edit = lineEdit(name, parent);
    // The validator accepts only strings of digits, the empty one included, and is owned by the
    // edit.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    return edit;
}

QPlainTextEdit *textBox(const QString &name, int height, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setFixedHeight(height);
    // Tab moves focus out of the box instead of inserting a tab character.
    box->setTabChangesFocus(true);
    PasteCleaner::install(box);
    return box;
}

ListButtons addListButtons(QDialog *dialog, QGridLayout *layout)
{
    const auto smallButton = [dialog](const QString &name, const QString &text) {
        auto *button = new QPushButton(text, dialog);
        button->setObjectName(name);
        button->setFixedSize(28, 24);
        // Not auto-default, so Enter in the dialog goes to the default OK button rather than to
        // these.
        button->setAutoDefault(false);
        return button;
    };
    const ListButtons buttons{smallButton(QStringLiteral("sbtnAdd"), QStringLiteral("+")),
                              smallButton(QStringLiteral("sbtEdit"), QStringLiteral("...")),
                              smallButton(QStringLiteral("sbtDel"), QStringLiteral("-"))};
    auto *row = new QHBoxLayout;
    row->addWidget(buttons.add);
    row->addWidget(buttons.edit);
    row->addWidget(buttons.remove);
    row->addStretch();
    // Cell 0,0 of the grid, so the caller's own content goes from row 1 down.
    layout->addLayout(row, 0, 0);
    return buttons;
}

QPushButton *addButtons(QDialog *dialog, QGridLayout *layout, int row, const QString &okName,
                        const QString &cancelName)
{
    auto *ok = new QPushButton(QStringLiteral("Применить"), dialog);
    ok->setObjectName(okName);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), dialog);
    cancel->setObjectName(cancelName);
    // Only Cancel is wired here; the caller connects the returned OK button.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The row spans the columns the layout has at this moment, so this must be called after the
    // other widgets are added.
    layout->addLayout(buttons, row, 0, 1, layout->columnCount());
    return ok;
}

}
