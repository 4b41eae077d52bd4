#pragma once

#include <QStringList>

#include <optional>

// The commands that read the report's documents (print-version, locate, contents, check
// --links) run in geolrep-office beside this program, which links the office, poppler and
// the picture decoder; geolrep itself starts faster and smaller without them.
class OfficeTool
{
public:
    static bool needed(const QString &command, const QStringList &arguments);
    // Replaces this process with geolrep-office and the same arguments; its exit status when
    // that cannot be done (the reason printed), none in a build that runs the commands itself.
    static std::optional<int> runInstead(char *argv[]);
};
