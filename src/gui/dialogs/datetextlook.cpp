#include "dialogs/datetextlook.h"

#include <QDate>
#include <QLineEdit>

bool DateTextLook::isImpossible(const QString &shown)
{
    if (shown.size() != 10 || shown.contains(QLatin1Char(' ')))
        return false;
    return !QDate(shown.mid(6, 4).toInt(), shown.mid(3, 2).toInt(), shown.left(2).toInt()).isValid();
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
