/*
 * Edits a day-month-year date under an input mask, with a separator that can be changed while a
 * date is shown. The text is read through DateEntry, which tells incomplete, impossible and real
 * dates apart. Every text change restyles the box through DateTextLook.
 */
#include "app/maskeddatebox.h"

#include "dialogs/datetextlook.h"

MaskedDateBox::MaskedDateBox(QWidget *parent)
    : QLineEdit(parent)
{
    setSeparator(QLatin1Char('.'));
    // Connected after the first setSeparator. That call blocks signals anyway, so only later edits
    // restyle the box.
    connect(this, &QLineEdit::textChanged, this, [this] { DateTextLook::update(this); });
}

DateEntry MaskedDateBox::entry() const
{
    return DateEntry::fromTyped(displayText());
}

bool MaskedDateBox::isImpossible() const
{
    return entry().isImpossible();
}

void MaskedDateBox::setSeparator(QChar separator)
{
    // The date is read under the old mask and written back under the new one. An incomplete or
    // impossible text reads as a null date and leaves the box empty.
    const QDate shown = date();
    const QSignalBlocker blocker(this);
    m_separator = separator;
    // "99" needs two digits and "; " makes a space the blank. With "." the mask reads
    // "99.99.9999".
    setInputMask(QStringLiteral("99") + separator + QStringLiteral("99") + separator + QStringLiteral("9999; "));
    setMaxLength(10);
    setDate(shown);
}

QDate MaskedDateBox::date() const
{
    return entry().date();
}

void MaskedDateBox::setDate(const QDate &date)
{
    // Any date that cannot be shown empties the box, so the mask shows only blanks.
    if (date.isNull() || !date.isValid()) {
        setText(QString());
        return;
    }
    setText(date.toString(QStringLiteral("dd%1MM%1yyyy").arg(m_separator)));
}

void MaskedDateBox::setEntry(const DateEntry &entry)
{
    if (!entry.isImpossible()) {
        setDate(entry.date());
        return;
    }
    const QString typed = entry.typed();
    // The typed text is assumed to hold day, month and year at positions 0, 3 and 6. Its own
    // separators are replaced with this box's, so a day 31 in month 02 keeps its digits under
    // either separator.
    setText(typed.left(2) + m_separator + typed.mid(3, 2) + m_separator + typed.mid(6));
}

QString MaskedDateBox::emptyText() const
{
    // The text of a box with every digit blank: with "." this is "  .  .    ", ten characters, the
    // same as the maximum length.
    return QStringLiteral("  %1  %1    ").arg(m_separator);
}
