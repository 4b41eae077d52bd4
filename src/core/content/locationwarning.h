#pragma once

#include "services/usermessages.h"

#include <QString>

// A report file outside the description's directory is never linked; the user is told
// where report files belong.
namespace LocationWarning {

inline QString caption()
{
    return QStringLiteral("Неверное расположение файла");
}

inline QString text(const QString &directory)
{
    const QString shown = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    return QStringLiteral("Файл отчета должен располагаться\r\nв каталоге содержащем XML описание:\r\n\"") + shown
        + QStringLiteral("\"\r\nлибо в его подкаталогах");
}

inline void show(UserMessages &messages, const QString &directory)
{
    messages.showWarning(caption(), text(directory));
}

}
