#pragma once

#include <QStringList>

#include <optional>

// One command's arguments: its flags ("acceptance", "json") and its positional arguments.
struct CommandArguments
{
    QStringList positional;
    QStringList flags;

    bool isSet(const QString &flag) const { return flags.contains(flag); }

    // Parses with QCommandLineParser; empty when the arguments do not fit the command
    // (an unknown option, too few or too many positional arguments).
    static std::optional<CommandArguments> parse(const QStringList &arguments, const QStringList &knownFlags,
                                                 qsizetype minimum, qsizetype maximum);
};
