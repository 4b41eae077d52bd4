/*
 * Builds the real main window for GUI tests and hands it a double for every service it uses, so
 * tests script and read those doubles through the fixture's fields. A test calls start first, then
 * usually writeFullDescription to put the full test model into the temporary directory, and open,
 * which answers the open dialog with that path before running the file menu's command.
 */
#include "mainwindowfixture.h"

#include "testsupport.h"
#include "xml/descriptionwriter.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

// window is declared after all the doubles, so it is built after them and destroyed before them;
// the pointers given to it in services() stay valid for its whole life.
MainWindowFixture::MainWindowFixture(const QStringList &arguments)
    : window(std::make_unique<TfrmMain>(arguments))
{
    window->setServices(services());
}

TfrmMain::Services MainWindowFixture::services()
{
    TfrmMain::Services services;
    services.messages = &messages;
    services.fileDialogs = &dialogs;
    services.questions = &questions;
    services.missingValuePrompt = &prompt;
    services.mouseHook = &hook;
    services.desktop = &desktop;
    services.office = &office;
    services.converter = &converter;
    services.pageCounter = &pageCounter;
    services.layout = &layout;
    // The program directory is the test binary's directory.
    services.programDirectory = TestSupport::binDir();
    return services;
}

void MainWindowFixture::start()
{
    window->show();
    window->FormActivate();
    // Lets the events queued by showing and the first activation run before the test goes on.
    QCoreApplication::processEvents();
}

QString MainWindowFixture::writeFullDescription(const QString &name)
{
    const QString path = dir.filePath(name);
    TERModelType model = TestSupport::fullModel();
    DescriptionWriter writer(model, false, nullptr);
    const WriteResult result = writer.write(path);
    // qFatal ends the whole test run, not just the current test.
    if (!result.written())
        qFatal("the full description was not written: %s", qPrintable(result.message));
    return path;
}

void MainWindowFixture::open(const QString &file, bool acceptance)
{
    // The dialog double returns this path to the next open dialog; acceptance chooses the
    // acceptance-mode menu command.
    dialogs.openAnswer = file;
    if (acceptance)
        window->mnuOpenPrClick();
    else
        window->mnuOpenClick();
}

QString MainWindowFixture::statusText(int panel) const
{
    // panel must be 0 to 3: it indexes these four label names.
    const QString names[] = {QStringLiteral("pnlInvNum"), QStringLiteral("pnlMode"), QStringLiteral("pnlXML"),
                             QStringLiteral("pnlXSD")};
    return find<QLabel>(names[panel])->text();
}
