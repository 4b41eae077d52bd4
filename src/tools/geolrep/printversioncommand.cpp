#include "checkcommands.h"

#include "commandarguments.h"
#include "print/printversionbuilder.h"

#ifdef GEOLREP_HAVE_PRINT_VERSION
#include "libreofficeconverter.h"
#include "popplerpagecounter.h"
#endif

// Builds the print version of a description for archives that make them in batches; the
// last text the editor's window would show is printed.
int runPrintVersion(const QStringList &arguments)
{
    const std::optional<CommandArguments> parsed = CommandArguments::parse(arguments, {}, 1, 1);
    if (!parsed) {
        standardError() << "Использование: geolrep print-version ФАЙЛ" << Qt::endl;
        return 2;
    }
#ifdef GEOLREP_HAVE_PRINT_VERSION
    ToolMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    const QString file = parsed->positional.first();
    const LoadedDescription loaded = DescriptionLoader::load(file, options);
    if (!loaded.ok())
        return 2;
    LibreOfficeConverter converter;
    PopplerPageCounter pages;
    SilentMessages silent; // the boxes' texts end up in the label printed below
    PrintVersionBuilder builder(converter, pages, silent);
    const bool written = builder.CreatePDFVersion(loaded.model.vMainEls, file);
    standardOutput() << printableText(builder.label()) << Qt::endl;
    return written ? 0 : 1;
#else
    standardError() << "Программа собрана без поддержки LibreOffice: версия для печати недоступна." << Qt::endl;
    return 1;
#endif
}
