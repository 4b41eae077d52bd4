#include "xml/descriptionloader.h"

#include "xml/descriptionreader.h"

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

LoadedDescription DescriptionLoader::load(const QString &path, const Options &options, const TERModelType &current)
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
    TERModelType model = current;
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
    loaded.model = std::move(model);
    return loaded;
}
