#include "dialogs/datetextlook.h"

#include <QDate>
#include <QLineEdit>

namespace {

bool isComplete(const QString &shown)
{
    return shown.size() == 10 && !shown.contains(QLatin1Char(' '));
}

QDate namedDay(const QString &shown)
{
    return QDate(shown.mid(6, 4).toInt(), shown.mid(3, 2).toInt(), shown.left(2).toInt());
}

}

QDate DateTextLook::dateOf(const QString &shown)
{
    if (!isComplete(shown))
        return {};
    const QDate date = namedDay(shown);
    return date.isValid() ? date : QDate();
}

bool DateTextLook::isImpossible(const QString &shown)
{
    return isComplete(shown) && !namedDay(shown).isValid();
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
