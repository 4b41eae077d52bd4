/*
 * A masked line edit for "dd-MM-yyyy" dates. Every text change refreshes its red look through
 * DateTextLook, and the date is read from the shown text, blanks included.
 */
#include "dialogs/datebox.h"

#include "dialogs/datetextlook.h"

namespace {
const QString Format = QStringLiteral("dd-MM-yyyy");
}

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    // The character after ";" is a space, so unfilled digit places show as spaces.
    setInputMask(QStringLiteral("99-99-9999; "));
    setMaxLength(10);
    connect(this, &QLineEdit::textChanged, this, [this] { DateTextLook::update(this); });
}

bool DateBox::isImpossible() const
{
    return DateTextLook::isImpossible(displayText());
}

QDate DateBox::date() const
{
    return DateTextLook::dateOf(displayText());
}

void DateBox::setDate(const QDate &date)
{
    // A null date empties the box instead of writing text.
    if (date.isNull())
        clearDate();
    else
        setText(date.toString(Format));
}

void DateBox::clearDate()
{
    clear();
}
