/*
 * Implements the contents command: it reads one text document's heading and caption lists through
 * LibreOffice with ContentsReader and prints each entry as a tab-separated line or as an indented
 * JSON array; a build without LibreOffice only checks the arguments.
 */
#include "checkcommands.h"

#include "commandarguments.h"
#include "office/contentsreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#ifdef GEOLREP_HAVE_PRINT_VERSION
#include "libreofficelayout.h"

namespace {

QJsonObject toJson(const ContentsEntry &entry)
{
    return {{QStringLiteral("list"), ContentsReader::listName(entry.list)},
            {QStringLiteral("level"), entry.level},
            {QStringLiteral("number"), entry.number},
            {QStringLiteral("page"), entry.page},
            {QStringLiteral("position"), entry.position},
            {QStringLiteral("text"), entry.text}};
}

// Tabs and line breaks inside a text would split its line.
QString oneLine(QString text)
{
    // Only tab and line feed are replaced; a carriage return passes through unchanged.
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void print(const QList<ContentsEntry> &entries, bool json)
{
    if (json) {
        QJsonArray array;
        for (const ContentsEntry &entry : entries)
            array.append(toJson(entry));
        standardOutput() << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
        standardOutput().flush();
        return;
    }
    for (const ContentsEntry &entry : entries) {
        // Columns in order: list name, level, number, page, Word position, text.
        standardOutput() << ContentsReader::listName(entry.list) << '\t' << entry.level << '\t' << oneLine(entry.number) << '\t' << entry.page
                         << '\t' << entry.position << '\t' << oneLine(entry.text) << '\n';
    }
    standardOutput().flush();
}

}
#endif

// The headings and captions of one text document, each with its page and Word position,
// as the editor fills the lists from them.
int runContents(const QStringList &arguments)
{
    // Exactly one positional argument, the file; --json is the only flag accepted.
    const std::optional<CommandArguments> parsed = CommandArguments::parse(arguments, {QStringLiteral("json")}, 1, 1);
    if (!parsed) {
        standardError() << "Использование: geolrep contents ФАЙЛ [--json]" << Qt::endl;
        return 2;
    }
#ifdef GEOLREP_HAVE_PRINT_VERSION
    LibreOfficeLayout layout;
    ContentsReader reader(layout);
    const ContentsResult result = reader.read(parsed->positional.first());
    layout.finish();
    if (!result.found()) {
        // An empty document with --json still prints an empty array, so a script gets valid JSON
        // on standard output; other failures print nothing there.
        if (parsed->isSet(QStringLiteral("json")) && result.outcome == ContentsResult::Outcome::Empty)
            print({}, true);
        standardError() << result.message << Qt::endl;
        // Exit codes: 0 with entries, 1 when the document has no entries, 2 for any other failure
        // and for bad arguments.
        return result.outcome == ContentsResult::Outcome::Empty ? 1 : 2;
    }
    print(result.entries, parsed->isSet(QStringLiteral("json")));
    return 0;
#else
    standardError() << "Программа собрана без поддержки LibreOffice: документы отчета не читаются." << Qt::endl;
    return 2;
#endif
}
