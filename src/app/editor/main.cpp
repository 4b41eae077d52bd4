// geolrep-editor [DESCRIPTION.xml [b]]: the first argument opens in editing mode,
// "b" after it turns the schema validation off for the whole run.
#include "editorservices.h"
#include "app/qttranslation.h"
#include "app/terminationsignals.h"
#include "app/tfrmmain.h"
#include "version.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

const char UsageText[] = "Использование: geolrep-editor [описание [b]]\n"
                         "Открывает описание для редактирования; \"b\" после него отключает проверку по схеме.\n"
                         "  -h, --help     эта справка\n"
                         "  -v, --version  версия\n";

struct CommandLine
{
    QStringList arguments; // the description and the "b" after it
    std::optional<int> exitStatus; // set when the command line was answered without a window
};

// Before the application has taken Qt's own options they are unknown here: errors wait for the second pass.
CommandLine parseCommandLine(const QStringList &arguments, bool reportErrors)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Справка."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Версия."));
    parser.addOptions({help, version});
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(version)) {
        std::printf("%s\n", GEOLREP_VERSION);
        return {{}, 0};
    }
    if (parser.isSet(help)) {
        std::printf("%s", UsageText);
        return {{}, 0};
    }
    if (!parsed && reportErrors) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), UsageText);
        return {{}, 2};
    }
    return {parser.positionalArguments(), std::nullopt};
}

}

int main(int argc, char **argv)
{
    // Help and version are answered before a display is needed.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw.append(QString::fromLocal8Bit(argv[i]));
    if (const CommandLine early = parseCommandLine(raw, false); early.exitStatus)
        return *early.exitStatus;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("geolrep-editor"));
    QApplication::setApplicationVersion(QStringLiteral(GEOLREP_VERSION));
    // Qt's own options (-platform and the like) are gone from the arguments now.
    const CommandLine commandLine = parseCommandLine(QApplication::arguments(), true);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    // Qt's own texts (file dialogs, standard buttons) in Russian like the program's; without the
    // translation installed the program's own boxes still are.
    InstallRussianQtTranslation(app);
    int status = 0;
    {
        TfrmMain window(commandLine.arguments);
        EditorServices services(window);
        window.setServices(services.services());
        // Ended from outside (logout, kill): unsaved work is kept for the next start.
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::received, &window, &TfrmMain::endOnSignal);
        window.show();
        status = QApplication::exec();
        // No signal is handled once the window's services begin to go.
        QObject::disconnect(&termination, nullptr, &window, nullptr);
    }
    if (!EditorServices::mayUnloadOffice()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
