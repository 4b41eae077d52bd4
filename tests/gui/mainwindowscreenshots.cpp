// Writes pictures of every tab of the main window in both work modes, with the sample report open:
//   mainwindow_screenshots DIR [DESCRIPTION]
#include "mainwindowfixture.h"

#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The output directory is the first argument, else main-shots under the system's temporary
    // directory; the sample is the second argument, else the examples report.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + QStringLiteral("/main-shots");
    const QString sample = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : TestSupport::sourceDir() + QStringLiteral("/examples/report/description.xml");
    QDir().mkpath(dir);
    for (const bool acceptance : {false, true}) {
        // A new fixture for each mode, so the editing and acceptance runs share no window or
        // doubles.
        MainWindowFixture f;
        f.start();
        f.open(sample, acceptance);
        auto *tabs = f.find<QTabWidget>(QStringLiteral("spcMain"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            // Pictures are named by mode and tab index, e.g. DIR/editing-tab0.png,
            // DIR/acceptance-tab3.png.
            const QString name = QStringLiteral("%1/%2-tab%3.png").arg(dir, acceptance ? QStringLiteral("acceptance") : QStringLiteral("editing")).arg(i);
            f.window->grab().save(name);
        }
        // Prints every message shown while the report was open in this mode.
        for (const QString &message : f.messages.shown)
            qInfo("%s", qPrintable(message));
    }
    return 0;
}
