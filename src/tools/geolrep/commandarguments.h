#pragma once

#include <QHash>
#include <QStringList>

#include <optional>

// One command's arguments: its flags ("acceptance", "json"), its options with a value
// ("html FILE") and its positional arguments.
struct CommandArguments
{
    QStringList positional;
    QStringList flags;
    QHash<QString, QString> values;

    bool isSet(const QString &flag) const { return flags.contains(flag); }
    QString value(const QString &option) const { return values.value(option); }

    // Parses with QCommandLineParser; empty when the arguments do not fit the command
    // (an unknown option, an option without its value, too few or too many positional
    // arguments).
    static std::optional<CommandArguments> parse(const QStringList &arguments, const QStringList &knownFlags,
                                                 qsizetype minimum, qsizetype maximum,
                                                 const QStringList &valueOptions = {});
};
