/*
 * Checks one command's arguments against its known flags, its value options and its allowed count
 * of positional arguments with QCommandLineParser, then collects what was set into a
 * CommandArguments; any mismatch gives no result at all.
 */
#include "commandarguments.h"

#include <QCommandLineParser>

std::optional<CommandArguments> CommandArguments::parse(const QStringList &arguments, const QStringList &knownFlags,
                                                        qsizetype minimum, qsizetype maximum,
                                                        const QStringList &valueOptions)
{
    QCommandLineParser parser;
    for (const QString &flag : knownFlags)
        parser.addOption(QCommandLineOption(flag));
    // A non-empty value name makes the parser demand a value after each of these options.
    for (const QString &option : valueOptions)
        parser.addOption(QCommandLineOption(option, QString(), QStringLiteral("value")));
    // The parser expects the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("geolrep")} + arguments))
        return std::nullopt;
    CommandArguments parsed;
    parsed.positional = parser.positionalArguments();
    // For example, resave passes minimum 2 and maximum 2, so one path or three paths are refused.
    if (parsed.positional.size() < minimum || parsed.positional.size() > maximum)
        return std::nullopt;
    for (const QString &flag : knownFlags) {
        if (parser.isSet(flag))
            parsed.flags.append(flag);
    }
    for (const QString &option : valueOptions) {
        if (parser.isSet(option)) {
            // An option given an empty value is refused as though its value were missing.
            if (parser.value(option).isEmpty())
                return std::nullopt;
            parsed.values.insert(option, parser.value(option));
        }
    }
    return parsed;
}
