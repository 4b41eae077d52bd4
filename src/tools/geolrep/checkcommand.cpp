#include "checkcommands.h"
#include "commandarguments.h"

#include "check/schemavalidator.h"
#include "xml/filekind.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace {

struct CheckOptions
{
    QStringList paths;
    bool acceptance = false;
    bool json = false;
};

enum class Outcome { Clean, Findings, NotLoaded };

struct FileReport
{
    QString path;
    bool loaded = false;
    int loadCode = 0;
    QString loadText;
    QStringList loadDetails;
    std::optional<QString> validationMessage;
    ErrorStatementResult statement;

    Outcome outcome() const
    {
        if (!loaded)
            return Outcome::NotLoaded;
        return (validationMessage || !statement.clean()) ? Outcome::Findings : Outcome::Clean;
    }
};

struct Summary
{
    int files = 0;
    int clean = 0;
    int withFindings = 0;
    int notLoaded = 0;
    QStringList missingPaths;

    void add(Outcome outcome)
    {
        ++files;
        if (outcome == Outcome::Clean)
            ++clean;
        else if (outcome == Outcome::Findings)
            ++withFindings;
        else
            ++notLoaded;
    }

    int exitStatus() const
    {
        if (notLoaded > 0 || !missingPaths.isEmpty())
            return 2;
        return withFindings > 0 ? 1 : 0;
    }
};

// A description is an XML file whose root element is Header. Only the start
// of the file is read. A file that cannot be opened, or that breaks before its
// root element, is kept, so that the report names it instead of passing over
// it in silence.
bool isDescriptionCandidate(const QString &path)
{
    // A FIFO would block the open for good; the load reports what the path is.
    if (FileKind::of(path) != FileKind::Kind::Regular)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == QLatin1String("Header");
    }
    return reader.hasError();
}

bool hasXmlSuffix(const QString &path)
{
    return path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive);
}

QStringList descriptionsUnder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return hasXmlSuffix(path) && isDescriptionCandidate(path) ? QStringList{info.absoluteFilePath()} : QStringList{};
    QStringList found;
    QDirIterator it(info.absoluteFilePath(), {QStringLiteral("*.xml"), QStringLiteral("*.XML")},
                    QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (hasXmlSuffix(file) && isDescriptionCandidate(file))
            found.append(file);
    }
    std::sort(found.begin(), found.end());
    return found;
}

FileReport checkFile(const QString &path, SchemaValidator &validator, bool acceptance)
{
    FileReport report;
    report.path = path;
    RecordingMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.validator = &validator;
    LoadedDescription loaded = DescriptionLoader::load(path, options);
    report.loaded = loaded.ok();
    report.loadCode = loaded.result.ECode;
    report.loadText = loaded.errorText();
    report.loadDetails = messages.errors;
    // The editor shows the validation message before a later step of the load fails; keep it too.
    if (loaded.validation && loaded.validation->status == ValidationResult::Status::Invalid)
        report.validationMessage = printableText(loaded.validation->message);
    if (!report.loaded)
        return report;
    report.statement = statementOf(loaded, path, acceptance);
    return report;
}

void printBlock(const FileReport &report)
{
    QTextStream &out = standardOutput();
    out << "Файл: " << report.path << '\n';
    if (report.validationMessage)
        out << *report.validationMessage << '\n';
    if (!report.loaded) {
        out << "Не загружен (код " << report.loadCode << "): " << report.loadText << '\n';
        for (const QString &detail : report.loadDetails)
            out << detail << '\n';
    } else {
        out << printableText(report.statement.text).mid(1) << '\n';
    }
    out << '\n';
    out.flush();
}

QString summaryLine(const Summary &summary)
{
    return QStringLiteral("Описаний: %1, без замечаний: %2, с замечаниями: %3, не загружено: %4")
        .arg(summary.files)
        .arg(summary.clean)
        .arg(summary.withFindings)
        .arg(summary.notLoaded);
}

QJsonObject toJson(const FileReport &report)
{
    QJsonArray findings;
    for (const StatementFinding &finding : report.statement.findings)
        findings.append(QJsonObject{{QStringLiteral("number"), finding.number}, {QStringLiteral("text"), finding.text}});
    return QJsonObject{
        {QStringLiteral("path"), report.path},
        {QStringLiteral("loaded"), report.loaded},
        {QStringLiteral("loadCode"), report.loadCode},
        {QStringLiteral("loadText"), report.loadText},
        {QStringLiteral("loadDetails"), QJsonArray::fromStringList(report.loadDetails)},
        {QStringLiteral("validation"), report.validationMessage ? QJsonValue(*report.validationMessage) : QJsonValue()},
        {QStringLiteral("findings"), findings},
    };
}

QJsonObject toJson(const Summary &summary)
{
    return QJsonObject{
        {QStringLiteral("files"), summary.files},
        {QStringLiteral("clean"), summary.clean},
        {QStringLiteral("withFindings"), summary.withFindings},
        {QStringLiteral("notLoaded"), summary.notLoaded},
        {QStringLiteral("missingPaths"), QJsonArray::fromStringList(summary.missingPaths)},
        {QStringLiteral("text"), summaryLine(summary)},
    };
}

std::optional<CheckOptions> parseOptions(const QStringList &arguments)
{
    const QString acceptance = QStringLiteral("acceptance");
    const QString json = QStringLiteral("json");
    const std::optional<CommandArguments> parsed =
        CommandArguments::parse(arguments, {acceptance, json}, 1, std::numeric_limits<qsizetype>::max());
    if (!parsed)
        return std::nullopt;
    return CheckOptions{parsed->positional, parsed->isSet(acceptance), parsed->isSet(json)};
}

}

int runCheck(const QStringList &arguments)
{
    const std::optional<CheckOptions> options = parseOptions(arguments);
    if (!options) {
        standardError() << "Использование: geolrep check ПУТЬ... [--acceptance] [--json]" << Qt::endl;
        return 2;
    }
    SchemaValidator validator; // one compiled schema for every file
    Summary summary;
    QSet<QString> seen;
    QTextStream &out = standardOutput();
    // Thousands of files: each one's object is printed as soon as it is made.
    bool firstFile = true;
    if (options->json)
        out << "{\n\"files\": [";
    for (const QString &path : options->paths) {
        if (!QFileInfo::exists(path)) {
            summary.missingPaths.append(path);
            if (!options->json)
                standardError() << "Путь не найден: " << path << Qt::endl;
            continue;
        }
        for (const QString &file : descriptionsUnder(path)) {
            if (seen.contains(file))
                continue;
            seen.insert(file);
            const FileReport report = checkFile(file, validator, options->acceptance);
            summary.add(report.outcome());
            if (options->json) {
                out << (firstFile ? "\n" : ",\n")
                    << QString::fromUtf8(QJsonDocument(toJson(report)).toJson(QJsonDocument::Compact));
                firstFile = false;
            } else {
                printBlock(report);
            }
        }
    }
    if (options->json) {
        out << "\n],\n\"summary\": " << QString::fromUtf8(QJsonDocument(toJson(summary)).toJson(QJsonDocument::Compact))
            << "\n}" << Qt::endl;
    } else {
        out << summaryLine(summary) << Qt::endl;
    }
    return summary.exitStatus();
}
