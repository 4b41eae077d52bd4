#include "benchfixture.h"

#include "xml/descriptionloader.h"
#include "xml/descriptionwriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 10000;

// Write: fill the skeleton and save the file, as the save command does.
void BM_Write(benchmark::State &state)
{
    const TERModelType model = BenchFixture::largeModel(Rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    BenchFixture::YesPrompt yes;
    for (auto _ : state) {
        const WriteResult result = DescriptionWriter(model, false, &yes).write(path);
        benchmark::DoNotOptimize(result.status);
    }
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

// Read: parse, build the three lists and read the fields, without validation.
void BM_Read(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    BenchFixture::writeLargeDescription(path, Rows);
    DescriptionLoader::Options options;
    options.skipValidation = true;
    for (auto _ : state) {
        const LoadedDescription loaded = DescriptionLoader::load(path, options);
        if (!loaded.ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.model.vMainEls.size());
    }
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

// The libxml2 parse alone, in process: the floor under BM_Read.
void BM_ParseOnly(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    BenchFixture::writeLargeDescription(path, Rows);
    for (auto _ : state) {
        XmlParseResult parsed = XmlDocument::parseFile(path, XmlDocument::Use::ReadOnly);
        benchmark::DoNotOptimize(parsed.document.raw());
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
