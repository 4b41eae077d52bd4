/*
 * Implements locate, which answers one of two questions about a text document laid out through
 * LibreOffice: what lies at a numeric Word position, or where a given text is.
 */
#include "checkcommands.h"

#include "commandarguments.h"
#include "office/textlocator.h"

#ifdef GEOLREP_HAVE_PRINT_VERSION
#include "libreofficelayout.h"

namespace {

int printed(const LocateResult &result, const QString &found)
{
    if (!result.found()) {
        standardError() << result.message << Qt::endl;
        // Not finding the position or text gives 1; any other failure gives 2, as bad arguments
        // do.
        return result.outcome == LocateResult::Outcome::NotFound ? 1 : 2;
    }
    standardOutput() << found << Qt::endl;
    return 0;
}

}
#endif

// Tells where a Word position of a text document lies, or where a text is, for scripts
// and for checking links by hand.
int runLocate(const QStringList &arguments)
{
    const std::optional<CommandArguments> parsed = CommandArguments::parse(arguments, {QStringLiteral("text")}, 2, 2);
    bool isNumber = true;
    // The second positional is read as a number only without --text: " 1200 " becomes 1200 after
    // trimming, while "12a" clears isNumber and the usage is shown. With --text the position stays
    // 0 and goes unused.
    [[maybe_unused]] const qint64 position = parsed && !parsed->isSet(QStringLiteral("text")) ? parsed->positional.at(1).trimmed().toLongLong(&isNumber) : 0;
    if (!parsed || !isNumber) {
        standardError() << "Использование: geolrep locate ФАЙЛ АДРЕС\n"
                           "               geolrep locate ФАЙЛ --text ТЕКСТ"
                        << Qt::endl;
        return 2;
    }
#ifdef GEOLREP_HAVE_PRINT_VERSION
    LibreOfficeLayout layout;
    TextLocator locator(layout);
    const QString file = parsed->positional.first();
    if (parsed->isSet(QStringLiteral("text"))) {
        const LocateResult result = locator.findText(file, parsed->positional.at(1));
        return printed(result, QStringLiteral("%1 страница %2").arg(result.position).arg(result.page));
    }
    const LocateResult result = locator.atPosition(file, position);
    return printed(result, QStringLiteral("страница %1: %2").arg(result.page).arg(result.text));
#else
    standardError() << "Программа собрана без поддержки LibreOffice: страницы документа недоступны." << Qt::endl;
    return 2;
#endif
}
