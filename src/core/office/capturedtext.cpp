/*
 * Turns text read from a document into the shape that capture uses. SplitNumberedTitle first peels
 * a trailing tab and page off a heading, then cleans the rest with CleanCapturedText, and then
 * splits off a leading dotted number.
 */
#include "office/capturedtext.h"

#include "office/tgetdocmessage.h"

namespace CapturedText {

QString CleanCapturedText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Every code up to 32 counts as blank at the ends, so control characters are trimmed along
    // with spaces.
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    QString clean = text.mid(first, last - first);
    clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t')).remove(QLatin1Char('Z'));
    while (clean.contains(QStringLiteral("  ")))
        clean.replace(QStringLiteral("  "), QStringLiteral(" "));
    return clean;
}

void SplitNumberedTitle(const QString &text, TGetDocMessage &message)
{
    QString rest = text;
    qsizetype walk = rest.size();
    // Only ASCII digits are walked back over. For "2.1 Title\t15" the walk stops before "15", and
    // the tab before it makes "15" the page and leaves "2.1 Title".
    while (walk > 0 && rest.at(walk - 1).isDigit() && rest.at(walk - 1).unicode() < 128)
        --walk;
    if (walk > 0 && walk < rest.size() && rest.at(walk - 1) == QLatin1Char('\t')) {
        message.DPageNum = rest.mid(walk);
        rest.truncate(walk - 1);
    }
    rest = CleanCapturedText(rest);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    // The first word counts as a section number only when it contains a period, so "2.1 Title"
    // splits and "Глава 2" stays whole.
    if (space >= 0 && rest.left(space).contains(QLatin1Char('.'))) {
        message.DSectNum = rest.left(space).trimmed();
        message.DStr = rest.mid(space).trimmed();
    } else {
        message.DSectNum.clear();
        message.DStr = rest;
    }
}

}
