/*
 * Entry point of geolrep: it handles -h and -v itself, picks the command named by the first
 * positional argument from a fixed table, and hands that command the rest. Commands that read
 * report documents may first be handed over to a separate office program that replaces this
 * process.
 */
#include "checkcommands.h"
#include "commands.h"
#include "consolemessages.h"
#include "officetool.h"
#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <functional>
#include <map>

namespace {

const char UsageText[] = "Использование: geolrep КОМАНДА ...\n"
                         "  validate ФАЙЛ\n"
                         "  statement ФАЙЛ [--acceptance]\n"
                         "  resave ВХОД ВЫХОД [--acceptance]\n"
                         "  check ПУТЬ... [--acceptance] [--json | --jsonl] [--links] [--html ФАЙЛ] [--shard K/N]\n"
                         "  print-version ФАЙЛ\n"
                         "  locate ФАЙЛ АДРЕС\n"
                         "  locate ФАЙЛ --text ТЕКСТ\n"
                         "  contents ФАЙЛ [--json]\n"
                         "  manifest [--verify] ПАПКА\n"
                         "  -h, --help     эта справка\n"
                         "  -v, --version  версия\n"
                         "check проверяет файлы на всех ядрах; GEOLREP_JOBS=N задает число потоков.";

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(GEOLREP_VERSION));
    // Commands are looked up by their exact, case-sensitive name.
    const std::map<QString, std::function<int(const QStringList &)>> commands = {
        {QStringLiteral("resave"), runResave},
        {QStringLiteral("validate"), runValidate},
        {QStringLiteral("statement"), runStatement},
        {QStringLiteral("check"), runCheck},
        {QStringLiteral("print-version"), runPrintVersion},
        {QStringLiteral("locate"), runLocate},
        {QStringLiteral("contents"), runContents},
        {QStringLiteral("manifest"), runManifest},
    };

    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Справка."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Версия."));
    parser.addOptions({help, version});
    // Everything after the command belongs to the command.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // Parse errors, such as an unknown option before the command word, print the parser's text and
    // the usage and give status 2.
    if (!parser.parse(application.arguments())) {
        standardError() << parser.errorText() << '\n' << UsageText << Qt::endl;
        return 2;
    }
    // --version is checked before --help, so giving both prints only the version.
    if (parser.isSet(version)) {
        standardOutput() << GEOLREP_VERSION << Qt::endl;
        return 0;
    }
    if (parser.isSet(help)) {
        standardOutput() << UsageText << Qt::endl;
        return 0;
    }
    QStringList arguments = parser.positionalArguments();
    // takeFirst removes the command word, leaving only the command's own arguments in the list.
    const auto command = arguments.isEmpty() ? commands.end() : commands.find(arguments.takeFirst());
    if (command == commands.end()) {
        standardError() << UsageText << Qt::endl;
        return 2;
    }
    // When the office program is needed and this build names one, a successful start never returns
    // here; a failed start returns 2, and a build without it runs the command in this process.
    if (OfficeTool::needed(command->first, arguments)) {
        if (const std::optional<int> status = OfficeTool::runInstead(argv))
            return *status;
    }
    return command->second(arguments);
}
