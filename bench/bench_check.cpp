// Validation of a large description: libxml2 alone against the whole validator
// (libxml2, then the adapter and the Russian message), and the error statement.
#include "benchfixture.h"
#include "check/errorstatement.h"
#include "check/schemavalidator.h"
#include "check/schemacaptions.h"
#include "check/validatorreasontranslator.h"
#include "check/sourcetaglocator.h"
#include "model/servicecatalogue.h"
#include "xml/descriptiondocument.h"
#include "xml/descriptionwriter.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Target length of the main list: largeModel keeps appending generated rows until vMainEls holds
// this many entries, with the service rows counted in the total.
constexpr int kRows = 10000;

// Every person and both organisations get this same address, so the address fields do not vary
// anywhere in the model.
TAddressType address()
{
    TAddressType a;
    a.vSettlement = QStringLiteral("Красноярск");
    a.vStreet = QStringLiteral("ул. Ленина");
    a.vHouse = QStringLiteral("12");
    return a;
}

// i goes into both the last name and the end of the phone number, so person(1), person(2) and
// person(3) differ. For example, person(7) has the phone "+7 391 200-00-7".
TPersonType person(int i)
{
    TPersonType p;
    p.vLastName = QStringLiteral("Иванов %1").arg(i);
    p.vFirstName = QStringLiteral("Пётр");
    p.vAddress = address();
    p.vContact.vPhones = {{1, 0, QStringLiteral("+7 391 200-00-%1").arg(i)}};
    return p;
}

// The official person is always person(0), and the phone is fixed, so the two organisations differ
// only in their short name.
TOrgType organisation(const QString &name)
{
    TOrgType o;
    o.vShortName = name;
    o.vAddress = address();
    o.vContact.vPhones = {{1, 0, QStringLiteral("+7 391 200-00-00")}};
    o.vOfficialPerson = person(0);
    return o;
}

// A complete description whose main list holds kRows rows, most of them sections.
TERModelType largeModel()
{
    TERModelType m;
    m.vRepTitle = QStringLiteral("Отчёт о поисковых работах");
    m.vDatPKLN = QDate(2013, 6, 10);
    m.vInNumDoc = QStringLiteral("вх-77");
    m.vInvNumber = QStringLiteral("12345");
    m.vInvNumDat = QDate(2013, 5, 17);
    m.vOEds = {{1, 3, 12, 0, 4, 1, 2, 0}};
    m.vDirSize = 20480;
    m.vOrgZ = organisation(QStringLiteral("Заказчик"));
    m.vOrgIsp = organisation(QStringLiteral("Исполнитель"));
    m.vAutors = {person(1), person(2), person(3)};
    for (QString *field : {&m.vYearBW, &m.vYearCreateDoc})
        *field = QStringLiteral("2013");
    for (QString *field : {&m.vFin, &m.vVid, &m.vCelNazn, &m.vPolIsk, &m.vProtZap, &m.vLicNum, &m.vPredmRaz,
                           &m.vMetRab, &m.vGeog, &m.vMapSize, &m.vNomLists, &m.vPlaceCreateDoc})
        *field = QStringLiteral("значение");
    // Counts the service rows that are not headings. Each one gets its own text/partN.odt path,
    // numbered from 1 in catalogue order.
    int file = 0;
    // ServiceRows() and ServiceCatalogue() are read with the same index s. The row at s is paired
    // with the catalogue section at s, so the catalogue must be at least as long as the list of
    // rows.
    const QList<TSectType> serviceRows = ServiceRows();
    for (int s = 0; s < serviceRows.size(); ++s) {
        const ServiceSection &section = ServiceCatalogue().at(s);
        TSectType service = serviceRows.at(s);
        if (!section.heading)
            service.vFilePath = QStringLiteral("text/part%1.odt").arg(++file);
        m.vMainEls.append(service);
        // The generated block is inserted only right after the service row whose rule is Sections.
        // Service rows that come later in the catalogue follow the whole block.
        if (section.rule != ServiceWriteRule::Sections)
            continue;
        // The loop stops at kRows in total, so the number of generated rows is kRows minus the
        // service rows already appended. Any later Sections row would add nothing, because the
        // size has already reached kRows.
        while (m.vMainEls.size() < kRows) {
            const int n = int(m.vMainEls.size());
            TSectType row;
            // All fields are derived from the list position n. For example, n = 4097 gives level
            // 1, number "1024.1", page "4097", file page "410" and address "409700".
            row.vLevel = n % 4;
            row.vSectNum = QStringLiteral("%1.%2").arg(n / 4).arg(n % 4);
            row.vText = QStringLiteral("Раздел %1 основной части отчета").arg(n);
            row.vPageNum = QString::number(n);
            row.vFilePath = QStringLiteral("text/sections.odt");
            row.vFilePage = QString::number(n / 10 + 1);
            row.vAddress = QString::number(n * 100);
            m.vMainEls.append(row);
        }
    }
    return m;
}

// The schema file is looked up next to the benchmark executable. This needs the QCoreApplication
// made in main.
QString schemaPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("GeolRep7.xsd"));
}

QByteArray validDescription()
{
    // The static is built once, on the first call. Every case then shares the same serialized
    // description, and the functions that break it edit their own copy of the bytes.
    static const QByteArray bytes = [] {
        const TERModelType model = largeModel();
        BenchFixture::YesPrompt yes;
        return DescriptionWriter(model, true, &yes).build().toUtf8();
    }();
    return bytes;
}

// The last section's position attribute emptied: the error lies at the end of
// the one long line, the costliest place for the adapter, and names the
// enclosing link.
QByteArray invalidDescription()
{
    // The QByteArray copy is detached by the remove below, so the shared valid description stays
    // untouched.
    QByteArray bytes = validDescription();
    const qsizetype at = bytes.lastIndexOf("<BeginPage line=\"");
    // sizeof counts the literal's terminating NUL, so subtracting 1 gives the literal's length.
    // valueStart is then the first byte inside the quotes.
    const qsizetype valueStart = at + qsizetype(sizeof("<BeginPage line=\"") - 1);
    // Removes everything from valueStart up to the closing quote, which leaves line="" on the last
    // BeginPage.
    bytes.remove(valueStart, bytes.indexOf('"', valueStart) - valueStart);
    return bytes;
}

// The last link without its end page: the error names an ArticleLink, whose
// start tag is the same in every row, so the element is found by counting.
QByteArray repeatedTagErrorAtEnd()
{
    QByteArray bytes = validDescription();
    const QByteArray endPage = "<EndPage line=\"\" pagenum=\"\"/>";
    // lastIndexOf picks the final empty EndPage element. This relies on the writer emitting
    // exactly this spelling, with both attributes empty.
    bytes.remove(bytes.lastIndexOf(endPage), endPage.size());
    return bytes;
}

// The first storage unit without its kind: an error near the start.
QByteArray errorAtStart()
{
    QByteArray bytes = validDescription();
    const qsizetype at = bytes.indexOf("<UnitKind>");
    // 11 is the length of "</UnitKind>". The removed range therefore runs from the first UnitKind
    // start tag through its end tag.
    bytes.remove(at, bytes.indexOf("</UnitKind>") + 11 - at);
    return bytes;
}

// Selects the description a benchmark uses. Valid is the untouched text; each of the other three
// removes or empties one element.
enum class Case { Valid, TagAtEnd, RepeatedTagAtEnd, AtStart };

QByteArray description(Case c)
{
    switch (c) {
    case Case::Valid:
        return validDescription();
    case Case::TagAtEnd:
        return invalidDescription();
    case Case::RepeatedTagAtEnd:
        return repeatedTagErrorAtEnd();
    case Case::AtStart:
        return errorAtStart();
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// Keeps the raw bytes in source, which the SourceTagLocator searches, next to a read-only DOM
// parsed from the same bytes. The parse result's other members are dropped.
DescriptionDocument documentOf(const QByteArray &bytes)
{
    DescriptionDocument description;
    description.source = bytes;
    description.dom = std::move(XmlDocument::parse(bytes, {}, XmlDocument::Use::ReadOnly).document);
    return description;
}

// Stops the whole run with exit code 1 when a prepared description does not validate as expected.
// For example, if an edit failed to break the document, an "error" case would otherwise time the
// valid path.
void requireStatus(const DescriptionDocument &description, ValidationResult::Status status)
{
    SchemaValidator validator;
    const ValidationResult result = validator.validate(description, schemaPath());
    if (result.status != status) {
        std::fprintf(stderr, "unexpected validation result: %s\n", qPrintable(result.message));
        std::exit(1);
    }
}

void BM_LibxmlOnly(benchmark::State &state, Case c)
{
    const DescriptionDocument description = documentOf(::description(c));
    // Only this benchmark checks the status. BM_WholeValidator uses the same descriptions without
    // checking them again.
    requireStatus(description, c == Case::Valid ? ValidationResult::Status::Valid : ValidationResult::Status::Invalid);
    SchemaValidator validator;
    validator.validateRaw(description, schemaPath()); // compile the schema outside the loop
    for (auto _ : state)
        benchmark::DoNotOptimize(validator.validateRaw(description, schemaPath()));
    // The input size is reported next to the time, so each timing can be related to the roughly
    // constant size of the description.
    state.counters["bytes"] = double(description.source.size());
}

void BM_WholeValidator(benchmark::State &state, Case c)
{
    const DescriptionDocument description = documentOf(::description(c));
    SchemaValidator validator;
    // This untimed first call matches the warm-up in BM_LibxmlOnly, so both benchmarks start with
    // the schema already compiled.
    validator.validate(description, schemaPath());
    for (auto _ : state)
        benchmark::DoNotOptimize(validator.validate(description, schemaPath()));
}

// The adapter (finding the element in the text) and the translation alone.
struct FirstError
{
    // The constructor validates once and copies the first libxml2 error. firstError is
    // dereferenced, so FirstError is built only for the three invalid cases.
    explicit FirstError(Case c) : description(documentOf(::description(c)))
    {
        error = *validator.validateRaw(description, schemaPath()).firstError;
    }
    DescriptionDocument description;
    SchemaValidator validator;
    LibxmlValidationError error;
};

void BM_PartAdapt(benchmark::State &state, Case c)
{
    const FirstError first(c);
    for (auto _ : state) {
        // The locator is constructed inside the loop, so each timing covers building it over the
        // whole source as well as the adaptation.
        const SourceTagLocator locator(first.description.source);
        benchmark::DoNotOptimize(ValidatorErrorAdapter::adapt(first.error, locator));
    }
}

void BM_PartTranslate(benchmark::State &state, Case c)
{
    const FirstError first(c);
    // The locator, the adapted error, the parsed schema and the captions are all prepared once.
    // Only building the translator and translating the reason are timed.
    const SourceTagLocator locator(first.description.source);
    const ValidatorParseError adapted = ValidatorErrorAdapter::adapt(first.error, locator);
    const XmlDocument schema = std::move(XmlDocument::parseFile(schemaPath()).document);
    const SchemaCaptions captions(schema);
    for (auto _ : state) {
        const ValidatorReasonTranslator translator(captions, locator);
        benchmark::DoNotOptimize(translator.TranslateValidatorReason(adapted));
    }
}

void BM_ErrorStatement(benchmark::State &state)
{
    // The ErrorStatement run uses the same generated model as the other benchmarks, in acceptance
    // mode, with the system temporary directory as the description directory.
    TERModelType model = largeModel();
    ErrorStatement::Input input;
    input.acceptanceMode = true;
    input.descriptionDirectory = QDir::tempPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(ErrorStatement::run(model, input));
}

}

// The cases are paired: each description is timed by libxml2 alone and by the whole validator. The
// part benchmarks use only the three invalid cases, because FirstError needs an error, and they
// report in microseconds.
BENCHMARK_CAPTURE(BM_LibxmlOnly, valid, Case::Valid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeValidator, valid, Case::Valid)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibxmlOnly, error_at_start, Case::AtStart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeValidator, error_at_start, Case::AtStart)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibxmlOnly, error_at_end, Case::TagAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeValidator, error_at_end, Case::TagAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LibxmlOnly, repeated_tag_error_at_end, Case::RepeatedTagAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeValidator, repeated_tag_error_at_end, Case::RepeatedTagAtEnd)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PartAdapt, error_at_start, Case::AtStart)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PartAdapt, error_at_end, Case::TagAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PartAdapt, repeated_tag_error_at_end, Case::RepeatedTagAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PartTranslate, error_at_start, Case::AtStart)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PartTranslate, error_at_end, Case::TagAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PartTranslate, repeated_tag_error_at_end, Case::RepeatedTagAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ErrorStatement)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The application object must exist before any benchmark runs, because schemaPath reads
    // applicationDirPath.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

