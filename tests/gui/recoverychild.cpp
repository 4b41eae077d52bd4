// An editor run that a test ends from outside: recoverychild RECOVERY_DIR INTERVAL_MS DESCRIPTION TEXT
// opens DESCRIPTION, types TEXT into the report title, says "ready" once its recovery
// copy is written (or at once when the interval is 0: only a signal writes it) and waits to be ended.
#include "mainwindowfixture.h"
#include "modaldriver.h"

#include "app/terminationsignals.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 5)
        return 2;
    const int interval = arguments.at(2).toInt();
    MainWindowFixture f;
    TfrmMain::Services services = f.services();
    services.recoveryDirectory = arguments.at(1);
    services.recoveryIntervalMs = interval > 0 ? interval : 24 * 60 * 60 * 1000;
    f.window->setServices(services);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, f.window.get(), &TfrmMain::endOnSignal);
    f.start();
    f.open(arguments.at(3));
    f.find<QComboBox>(QStringLiteral("scbxCompl"))->setCurrentIndex(1);
    f.find<QComboBox>(QStringLiteral("scbxTechVer"))->setCurrentIndex(2);
    auto *title = f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"));
    title->setFocus();
    title->selectAll();
    typeText(title, arguments.at(4));
    if (interval > 0) {
        const QDir recovery(arguments.at(1));
        // Within the test's wait for "ready", so that the test reads this rather than its own time-out.
        if (!QTest::qWaitFor([&] { return !recovery.entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty(); }, 20000)) {
            std::fprintf(stderr, "no recovery copy was written within 20 s\n");
            return 3;
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
