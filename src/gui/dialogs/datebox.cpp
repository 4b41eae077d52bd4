#include "dialogs/datebox.h"

namespace {
const QString Format = QStringLiteral("dd-MM-yyyy");
}

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99-99-9999; "));
    setMaxLength(10);
}

QDate DateBox::date() const
{
    const QString shown = displayText();
    if (shown.contains(QLatin1Char(' ')))
        return {};
    return QDate::fromString(shown, Format);
}

void DateBox::setDate(const QDate &date)
{
    if (date.isNull())
        clearDate();
    else
        setText(date.toString(Format));
}

void DateBox::clearDate()
{
    clear();
}
