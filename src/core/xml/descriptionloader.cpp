/*
 * Loads a description and hands back a LoadedDescription for the caller to inspect. `load` refuses
 * a name without the extension, then tries the one-pass streamed read when `onePass` is set. If
 * that read is incomplete or a field fails to convert, it returns nothing and `load` reads the
 * file again through a `TVXMLParser` tree, whose messages say what is wrong. Both paths put the
 * three row lists into a fresh model and report progress 80 before the fields are read. Only a
 * model whose fields converted reaches `finish`, which clamps deep levels and moves the model into
 * the result.
 */
#include "xml/descriptionloader.h"

#include "xml/descriptionreader.h"
#include "xml/descriptionstreamreader.h"

#include <QStringList>

#include <utility>

namespace {

// The lists show five levels, 0 to 4.
constexpr int DeepestLevel = 4;
// A message names the first few rows and counts the rest.
constexpr qsizetype NamedRows = 5;
// The longest row text a message quotes, counting the ellipsis that replaces the cut-off tail.
constexpr qsizetype NamedTextLength = 80;

QString rowName(const QString &list, const TSectType &row)
{
    QString text = row.vText.simplified();
    // For a 100-character text this keeps the first 79 characters and adds the ellipsis, for 80 in
    // all.
    if (text.size() > NamedTextLength)
        text = text.left(NamedTextLength - 1) + QChar(0x2026);
    return QStringLiteral("%1: \"%2\" (уровень %3)").arg(list, text).arg(row.vLevel);
}

// A level deeper than the lists show is shown, and so saved, at the deepest. Returns
// the text that tells the user which rows that concerns; empty when there are none.
QString limitDeepLevels(TERModelType &model)
{
    // Each list's label is paired with a pointer into the model, so the loop below changes the
    // rows in place.
    const std::pair<QString, QList<TSectType> *> lists[] = {
        {QStringLiteral("Сводное содержание"), &model.vMainEls},
        {QStringLiteral("Список иллюстраций"), &model.vIlls},
        {QStringLiteral("Список таблиц"), &model.vTabls}};
    QStringList named;
    qsizetype count = 0;
    for (const auto &[list, rows] : lists) {
        for (TSectType &row : *rows) {
            if (row.vLevel <= DeepestLevel)
                continue;
            // Every deep row is counted, but only the first five across all three lists are named,
            // in list order.
            if (++count <= NamedRows)
                named << rowName(list, row);
            // The row is named before this line, so the message shows the level as it was read,
            // not the clamped one.
            row.vLevel = DeepestLevel;
        }
    }
    if (count == 0)
        return {};
    QString text = QStringLiteral("Уровень выше %1 у строк: %2. Они показаны с уровнем %1 и будут сохранены с ним.\n")
                       .arg(DeepestLevel)
                       .arg(count)
        + named.join(QLatin1Char('\n'));
    // With 8 deep rows, 5 are named and this trailing line counts the other 3.
    if (count > named.size())
        text += QStringLiteral("\nи еще строк: %1").arg(count - named.size());
    return text;
}

// The fields are read into a copy: a value that cannot be converted leaves the open
// description whole. Shows and returns the conversion's message; empty when read.
QString readFields(const ElementIndex &index, TERModelType &model, const DescriptionLoader::Options &options)
{
    // The progress callback is optional; 80 marks the start of the field reading.
    if (options.progress)
        options.progress(80);
    const FieldReadResult fields = DescriptionReader::readFields(index, model);
    // The error is shown only when a message service was given, but the message is returned either
    // way.
    if (!fields.ok && options.messages) {
        options.messages->showError(QStringLiteral("Ошибка при загрузке"),
                                    QStringLiteral("При загрузке файла выявлена ошибка:\n") + fields.message);
    }
    return fields.ok ? QString() : fields.message;
}

void finish(LoadedDescription &loaded, TERModelType &&model, const DescriptionLoader::Options &options)
{
    // The warning goes out before the model is moved, while its rows are still in this function's
    // hands.
    const QString deepLevels = limitDeepLevels(model);
    if (!deepLevels.isEmpty() && options.messages)
        options.messages->showWarning(QStringLiteral("Уровни разделов"), deepLevels);
    loaded.model = std::move(model);
}

// The one-pass read, when the file has nothing to be told about.
std::optional<LoadedDescription> loadStreamed(const QString &path, const DescriptionLoader::Options &options)
{
    DescriptionStreamReader::Options streamOptions;
    // Validation runs only when a validator is given and not skipped; `validated` is kept so the
    // result records that it ran.
    const bool validated = options.validator && !options.skipValidation;
    streamOptions.validator = validated ? options.validator : nullptr;
    // An empty program directory falls back to the parser's default.
    streamOptions.programDirectory =
        options.programDirectory.isEmpty() ? TVXMLParser::defaultProgramDirectory() : options.programDirectory;
    // The same row options as the full parse, so both paths clamp and keep rows alike.
    streamOptions.rows = {options.levelsOnly, DeepestLevel};
    streamOptions.progress = options.progress;
    StreamedDescription streamed = DescriptionStreamReader::read(path, streamOptions);
    // An incomplete read gives nothing, and `load` falls back to the full parse.
    if (!streamed.complete)
        return std::nullopt;
    TERModelType model;
    model.vMainEls = std::move(streamed.rows.main);
    model.vIlls = std::move(streamed.rows.ills);
    model.vTabls = std::move(streamed.rows.tabls);
    if (options.progress)
        options.progress(80);
    // A value that cannot be converted is told by the full load, with its line.
    if (!DescriptionReader::readFields(streamed.fields, model).ok)
        return std::nullopt;
    LoadedDescription loaded;
    if (validated)
        loaded.validation = ValidationResult();
    // Unlike the full path, there is no parser here, so `loaded.parser` stays null.
    loaded.schemaFileName = streamed.schemaFileName;
    loaded.streamed = true;
    finish(loaded, std::move(model), options);
    return loaded;
}

}

// Reports the first reason that applies: a refused extension, then a reader error code, then a
// conversion error; empty when loaded.
QString LoadedDescription::errorText() const
{
    if (extensionRefused)
        return DescriptionLoader::refusedExtensionText();
    if (result.ECode != 0)
        return result.EStr;
    return conversionError;
}

bool DescriptionLoader::hasDescriptionExtension(const QString &path)
{
    // Compares the last three characters in any letter case, so both "a.xml" and "A.XML" pass.
    return path.right(3).toUpper() == QLatin1String("XML");
}

QString DescriptionLoader::refusedExtensionText()
{
    return QStringLiteral("Ошибка открытия файла");
}

LoadedDescription DescriptionLoader::load(const QString &path, const Options &options)
{
    LoadedDescription loaded;
    // A refused name is reported at once, before any reading or parsing is tried.
    if (!hasDescriptionExtension(path)) {
        loaded.extensionRefused = true;
        if (options.messages)
            options.messages->showPlain(QString(), refusedExtensionText());
        return loaded;
    }
    // A failed streamed read has not changed `loaded`, so the full parse below starts from scratch
    // and reads the file again.
    if (options.onePass) {
        if (std::optional<LoadedDescription> streamed = loadStreamed(path, options))
            return std::move(*streamed);
    }
    // The parser is owned by the result, so its document tree lives on after `load` returns.
    loaded.parser = std::make_unique<TVXMLParser>();
    TVXMLParser &parser = *loaded.parser;
    parser.setMessages(options.messages);
    parser.setValidator(options.validator);
    parser.setSkipValidation(options.skipValidation);
    parser.setRowReading({options.levelsOnly, DeepestLevel});
    parser.setProgress(options.progress);
    if (!options.programDirectory.isEmpty())
        parser.setProgramDirectory(options.programDirectory);
    parser.setVFileName(path);
    parser.setVActive(true);
    // The result and validation are taken after the file name is set and the parser made active.
    loaded.result = parser.LastLoadResult();
    loaded.validation = parser.validation();
    // With a reader error, the result holds the code and text but no model.
    if (loaded.result.ECode != 0)
        return loaded;

    loaded.schemaFileName = parser.schemaFileName();
    TERModelType model;
    model.vMainEls = parser.rows().main;
    model.vIlls = parser.rows().ills;
    model.vTabls = parser.rows().tabls;
    // The fields are converted from the parser's element index; an empty text means they all
    // converted.
    loaded.conversionError = readFields(*parser.elementIndex(), model, options);
    // After a conversion error, the result's model stays default while the error text is kept.
    if (loaded.conversionError.isEmpty())
        finish(loaded, std::move(model), options);
    return loaded;
}
