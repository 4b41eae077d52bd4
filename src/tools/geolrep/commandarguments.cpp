#include "commandarguments.h"

#include <QCommandLineParser>

std::optional<CommandArguments> CommandArguments::parse(const QStringList &arguments, const QStringList &knownFlags,
                                                        qsizetype minimum, qsizetype maximum)
{
    QCommandLineParser parser;
    for (const QString &flag : knownFlags)
        parser.addOption(QCommandLineOption(flag));
    // The parser expects the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("geolrep")} + arguments))
        return std::nullopt;
    CommandArguments parsed;
    parsed.positional = parser.positionalArguments();
    if (parsed.positional.size() < minimum || parsed.positional.size() > maximum)
        return std::nullopt;
    for (const QString &flag : knownFlags) {
        if (parser.isSet(flag))
            parsed.flags.append(flag);
    }
    return parsed;
}
