#include "xml/descriptionloader.h"

#include "xml/descriptionreader.h"

#include <QStringList>

#include <utility>

namespace {

// The lists show five levels, 0 to 4.
constexpr int DeepestLevel = 4;
// A message names the first few rows and counts the rest.
constexpr qsizetype NamedRows = 5;
constexpr qsizetype NamedTextLength = 80;

QString rowName(const QString &list, const TSectType &row)
{
    QString text = row.vText.simplified();
    if (text.size() > NamedTextLength)
        text = text.left(NamedTextLength - 1) + QChar(0x2026);
    return QStringLiteral("%1: \"%2\" (уровень %3)").arg(list, text).arg(row.vLevel);
}

// A level deeper than the lists show is shown, and so saved, at the deepest. Returns
// the text that tells the user which rows that concerns; empty when there are none.
QString limitDeepLevels(TERModelType &model)
{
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
            if (++count <= NamedRows)
                named << rowName(list, row);
            row.vLevel = DeepestLevel;
        }
    }
    if (count == 0)
        return {};
    QString text = QStringLiteral("Уровень выше %1 у строк: %2. Они показаны с уровнем %1 и будут сохранены с ним.\n")
                       .arg(DeepestLevel)
                       .arg(count)
        + named.join(QLatin1Char('\n'));
    if (count > named.size())
        text += QStringLiteral("\nи еще строк: %1").arg(count - named.size());
    return text;
}

}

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
    return path.right(3).toUpper() == QLatin1String("XML");
}

QString DescriptionLoader::refusedExtensionText()
{
    return QStringLiteral("Ошибка открытия файла");
}

LoadedDescription DescriptionLoader::load(const QString &path, const Options &options)
{
    LoadedDescription loaded;
    if (!hasDescriptionExtension(path)) {
        loaded.extensionRefused = true;
        if (options.messages)
            options.messages->showPlain(QString(), refusedExtensionText());
        return loaded;
    }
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
    loaded.result = parser.LastLoadResult();
    loaded.validation = parser.validation();
    if (loaded.result.ECode != 0)
        return loaded;

    // The fields are read into a copy: a value that cannot be converted leaves the open description whole.
    if (options.progress)
        options.progress(80);
    TERModelType model;
    model.vMainEls = parser.rows().main;
    model.vIlls = parser.rows().ills;
    model.vTabls = parser.rows().tabls;
    const FieldReadResult fields = DescriptionReader::readFields(*parser.elementIndex(), model);
    if (!fields.ok) {
        loaded.conversionError = fields.message;
        if (options.messages) {
            options.messages->showError(QStringLiteral("Ошибка при загрузке"),
                                        QStringLiteral("При загрузке файла выявлена ошибка:\n") + fields.message);
        }
        return loaded;
    }
    const QString deepLevels = limitDeepLevels(model);
    if (!deepLevels.isEmpty() && options.messages)
        options.messages->showWarning(QStringLiteral("Уровни разделов"), deepLevels);
    loaded.model = std::move(model);
    return loaded;
}
