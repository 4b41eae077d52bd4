/*
 * Reads a date and its validity from a box's shown text through DateEntry::fromTyped. It also
 * gives a complete text that names no real day a red frame and a tooltip quoting that text.
 */
#include "dialogs/datetextlook.h"

#include "model/dateentry.h"

#include <QDate>
#include <QLineEdit>

QDate DateTextLook::dateOf(const QString &shown)
{
    return DateEntry::fromTyped(shown).date();
}

bool DateTextLook::isImpossible(const QString &shown)
{
    return DateEntry::fromTyped(shown).isImpossible();
}

void DateTextLook::update(QLineEdit *box)
{
    const QString shown = box->displayText();
    if (isImpossible(shown)) {
        box->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid rgb(220, 0, 0); }"));
        box->setToolTip(QStringLiteral("Такой даты не существует: %1").arg(shown));
    } else if (!box->styleSheet().isEmpty()) {
        box->setStyleSheet(QString());
        box->setToolTip(QString());
    }
}
