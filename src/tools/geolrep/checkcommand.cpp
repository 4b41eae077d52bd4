#include "checkcommands.h"
#include "checkhtmlpage.h"
#include "commandarguments.h"

#include "check/schemavalidator.h"
#include "office/contentsreader.h"
#include "xml/filekind.h"

#ifdef GEOLREP_HAVE_PRINT_VERSION
#include "imagedecoderprocess.h"
#include "libreofficelayout.h"
#include "popplerpagecounter.h"
#endif

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include <limits>

namespace {

struct CheckOptions
{
    QStringList paths;
    bool acceptance = false;
    bool json = false;
    bool links = false;
    QString html; // the page to write; empty: none
    bool jsonLines = false;
    // This run's share of the descriptions: the shard-th (from 1) of shards.
    int shard = 1;
    int shards = 1;
};

using Outcome = CheckReport::Outcome;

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

// What each thread of the check keeps from one file to the next.
struct CheckWorker
{
    SchemaValidator validator; // libxml2's validation context is not shared between threads
    ErrorStatement::FileAnswers fileAnswers;
};

CheckReport checkFile(const QString &path, CheckWorker &worker, bool acceptance, bool keepModel)
{
    CheckReport report;
    report.path = path;
    RecordingMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.validator = &worker.validator;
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
    report.statement = statementOf(loaded, path, acceptance, &worker.fileAnswers);
    if (keepModel)
        report.model = std::make_shared<const TERModelType>(std::move(loaded.model));
    return report;
}

void printBlock(const CheckReport &report)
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
    if (report.links) {
        out << "Ссылки и состав отчета:";
        if (report.links->findings.isEmpty())
            out << " замечаний нет";
        out << '\n';
        for (qsizetype i = 0; i < report.links->findings.size(); ++i)
            out << (i + 1) << ". " << printableText(report.links->findings.at(i).text) << '\n';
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

QJsonArray linksJson(const LinkHealthResult &links)
{
    QJsonArray findings;
    for (const LinkFinding &finding : links.findings) {
        QJsonObject each{{QStringLiteral("kind"), LinkHealth::kindName(finding.kind)},
                         {QStringLiteral("text"), finding.text},
                         {QStringLiteral("file"), finding.file}};
        if (finding.row >= 0) {
            each.insert(QStringLiteral("list"), ContentsReader::listName(finding.list));
            each.insert(QStringLiteral("row"), finding.row);
        }
        findings.append(each);
    }
    return findings;
}

QJsonObject toJson(const CheckReport &report)
{
    QJsonArray findings;
    for (const StatementFinding &finding : report.statement.findings)
        findings.append(QJsonObject{{QStringLiteral("number"), finding.number}, {QStringLiteral("text"), finding.text}});
    QJsonObject object{
        {QStringLiteral("path"), report.path},
        {QStringLiteral("loaded"), report.loaded},
        {QStringLiteral("loadCode"), report.loadCode},
        {QStringLiteral("loadText"), report.loadText},
        {QStringLiteral("loadDetails"), QJsonArray::fromStringList(report.loadDetails)},
        {QStringLiteral("validation"), report.validationMessage ? QJsonValue(*report.validationMessage) : QJsonValue()},
        {QStringLiteral("findings"), findings},
    };
    if (report.links)
        object.insert(QStringLiteral("links"), linksJson(*report.links));
    return object;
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

// "K/N" with 1 <= K <= N.
std::optional<std::pair<int, int>> shardOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    bool shardRead = false, countRead = false;
    const int shard = parts.size() == 2 ? parts.at(0).toInt(&shardRead) : 0;
    const int count = parts.size() == 2 ? parts.at(1).toInt(&countRead) : 0;
    if (!shardRead || !countRead || count < 1 || shard < 1 || shard > count)
        return std::nullopt;
    return std::pair{shard, count};
}

std::optional<CheckOptions> parseOptions(const QStringList &arguments)
{
    const QString acceptance = QStringLiteral("acceptance");
    const QString json = QStringLiteral("json");
    const QString jsonl = QStringLiteral("jsonl");
    const QString links = QStringLiteral("links");
    const QString html = QStringLiteral("html");
    const QString shard = QStringLiteral("shard");
    const std::optional<CommandArguments> parsed = CommandArguments::parse(
        arguments, {acceptance, json, jsonl, links}, 1, std::numeric_limits<qsizetype>::max(), {html, shard});
    if (!parsed || (parsed->isSet(json) && parsed->isSet(jsonl)))
        return std::nullopt;
    CheckOptions options{parsed->positional, parsed->isSet(acceptance), parsed->isSet(json), parsed->isSet(links), parsed->value(html),
                         parsed->isSet(jsonl)};
    if (!parsed->value(shard).isEmpty()) {
        const std::optional<std::pair<int, int>> share = shardOf(parsed->value(shard));
        if (!share)
            return std::nullopt;
        std::tie(options.shard, options.shards) = *share;
    }
    return options;
}


// Prints each description's report as soon as it is made (thousands of files), as text, as
// one JSON document, or as one JSON object a line, which shards' outputs join by concatenation.
class CheckPrinter
{
public:
    explicit CheckPrinter(const CheckOptions &options) : m_options(options)
    {
        if (m_options.json)
            m_out << "{\n\"files\": [";
    }

    void missing(const QString &path)
    {
        if (m_options.jsonLines)
            line(QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("missing"), true}});
        else if (!m_options.json)
            standardError() << "Путь не найден: " << path << Qt::endl;
    }

    void print(const CheckReport &report)
    {
        if (m_options.jsonLines) {
            line(toJson(report));
        } else if (m_options.json) {
            m_out << (m_first ? "\n" : ",\n") << QString::fromUtf8(QJsonDocument(toJson(report)).toJson(QJsonDocument::Compact));
            m_first = false;
        } else {
            printBlock(report);
        }
    }

    void finish(const Summary &summary)
    {
        if (m_options.json)
            m_out << "\n],\n\"summary\": " << QString::fromUtf8(QJsonDocument(toJson(summary)).toJson(QJsonDocument::Compact)) << "\n}"
                  << Qt::endl;
        else if (!m_options.jsonLines)
            m_out << summaryLine(summary) << Qt::endl;
    }

private:
    void line(const QJsonObject &object)
    {
        m_out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) << '\n';
        m_out.flush();
    }

    const CheckOptions &m_options;
    QTextStream &m_out = standardOutput();
    bool m_first = true;
};

// What reads the reports' files for --links: the office of the program's own, poppler and
// the picture decoder; without the office, only the report folders' files are compared.
class LinkReaders
{
public:
#ifdef GEOLREP_HAVE_PRINT_VERSION
    LinkHealth::Readers readers() { return {&m_layout, &m_layout, &m_pdfPages, &m_imagePages}; }
    void finish() { m_layout.finish(); }

private:
    LibreOfficeLayout m_layout; // started at its first question
    PopplerPageCounter m_pdfPages;
    ImageDecoderProcess m_imagePages;
#else
    LinkHealth::Readers readers() { return {}; }
    void finish() {}
#endif
};

// The files of the run in the order they are reported; a missing path stands in its place.
struct CheckItem
{
    QString path;
    bool missing = false;
};

// FNV-1a over the UTF-8 bytes: the same number on every machine and in every run.
quint64 stableHash(const QString &text)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : text.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The descriptions of this run's share, each once, in the order they are reported. A
// description belongs to a share by its path relative to the path it was found under;
// missing paths are the first share's to report.
QList<CheckItem> itemsOf(const CheckOptions &options)
{
    QList<CheckItem> items;
    QSet<QString> seen;
    for (const QString &path : options.paths) {
        if (!QFileInfo::exists(path)) {
            if (options.shard == 1)
                items.append({path, true});
            continue;
        }
        const QFileInfo given(path);
        const QDir base(given.isDir() ? given.absoluteFilePath() : given.absolutePath());
        for (const QString &file : descriptionsUnder(path)) {
            if (seen.contains(file))
                continue;
            seen.insert(file);
            if (stableHash(base.relativeFilePath(file)) % quint64(options.shards) == quint64(options.shard - 1))
                items.append({file, false});
        }
    }
    return items;
}

// Every core by default; never more threads than files, nor more than a machine sensibly runs.
int jobCount(qsizetype files)
{
    constexpr int MaximumJobs = 64;
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("GEOLREP_JOBS", &given);
    const int jobs = given && asked > 0 ? asked : QThread::idealThreadCount();
    return int(std::clamp<qsizetype>(std::min<qsizetype>(jobs, files), 1, MaximumJobs));
}

// Checks the files on several threads, each with its own compiled schema, and hands the
// reports over in the order of the items. Workers stay at most a few files ahead of the
// report, and a report is dropped once printed, so at most a few are held at a time.
class ParallelCheck
{
public:
    ParallelCheck(const QList<CheckItem> &items, bool acceptance, bool keepModels, int jobs)
        : m_items(items), m_acceptance(acceptance), m_keepModels(keepModels), m_reports(items.size()), m_window(4 * qsizetype(jobs))
    {
        try {
            for (int i = 0; i < jobs; ++i)
                m_workers.emplace_back([this] { work(); });
        } catch (const std::system_error &) {
            // Fewer threads than asked: the ones made do the work; none at all, and this one does.
            if (m_workers.empty())
                m_inline = true;
        }
    }

    ~ParallelCheck()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
    }

    CheckReport take(qsizetype index)
    {
        if (m_inline)
            return checkSafely(index, m_inlineWorker);
        std::unique_lock lock(m_mutex);
        // Missing paths take no report: the window moves up to the file asked for.
        m_taken = index;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_reports[index].has_value(); });
        CheckReport report = std::move(*m_reports[index]);
        m_reports[index].reset();
        m_taken = index + 1;
        lock.unlock();
        m_changed.notify_all();
        return report;
    }

private:
    void work()
    {
        CheckWorker worker;
        while (true) {
            qsizetype index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stopping || m_next >= m_items.size() || m_next < m_taken + m_window; });
                if (m_stopping || m_next >= m_items.size())
                    return;
                index = m_next++;
            }
            if (m_items.at(index).missing)
                continue;
            CheckReport report = checkSafely(index, worker);
            {
                const std::lock_guard lock(m_mutex);
                m_reports[index] = std::move(report);
            }
            m_changed.notify_all();
        }
    }

    // A file that cannot be checked (out of memory) is reported as not loaded; the run goes on.
    CheckReport checkSafely(qsizetype index, CheckWorker &worker) const
    {
        try {
            return checkFile(m_items.at(index).path, worker, m_acceptance, m_keepModels);
        } catch (const std::exception &error) {
            CheckReport report;
            report.path = m_items.at(index).path;
            report.loadText = QStringLiteral("Ошибка при проверке: ") + QString::fromLocal8Bit(error.what());
            return report;
        }
    }

    const QList<CheckItem> &m_items;
    const bool m_acceptance;
    const bool m_keepModels;
    bool m_inline = false;
    CheckWorker m_inlineWorker;
    std::vector<std::optional<CheckReport>> m_reports;
    const qsizetype m_window;
    qsizetype m_next = 0;
    qsizetype m_taken = 0;
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::thread> m_workers;
};

}

int runCheck(const QStringList &arguments)
{
    const std::optional<CheckOptions> options = parseOptions(arguments);
    if (!options) {
        standardError() << "Использование: geolrep check ПУТЬ... [--acceptance] [--json | --jsonl] [--links] [--html ФАЙЛ] [--shard K/N]"
                        << Qt::endl;
        return 2;
    }
    xmlInitParser(); // before the threads: libxml2 sets up its globals once
    // Each description's memory is freed before the next is read. Kept by the allocator, it
    // serves the next one; handed back, the kernel would clear the same pages for
    // it again, file after file (a tenth of the check's time).
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    const QList<CheckItem> items = itemsOf(*options);
    ParallelCheck check(items, options->acceptance, options->links, jobCount(items.size()));
    LinkReaders linkReaders;
    LinkHealth links(linkReaders.readers());
    CheckHtmlPage page;
    Summary summary;
    CheckPrinter printer(*options);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).missing) {
            summary.missingPaths.append(items.at(i).path);
            printer.missing(items.at(i).path);
            continue;
        }
        CheckReport report = check.take(i);
        if (options->links && report.model) {
            report.links = links.run(*report.model, QFileInfo(report.path).absolutePath());
            report.model.reset();
        }
        summary.add(report.outcome());
        if (!options->html.isEmpty())
            page.add(report);
        printer.print(report);
    }
    linkReaders.finish();
    printer.finish(summary);
    if (!options->html.isEmpty()) {
        const CheckHtmlPage::WriteResult written = page.write(options->html);
        if (!written.written) {
            standardError() << written.message << Qt::endl;
            return 2;
        }
    }
    return summary.exitStatus();
}
