// Capture from an office that is a native Wayland client, beside a headless compositor
// (run_on_wayland.sh) and without an X server: the hook cannot start there, so the
// office's own reports carry the capture. The office is started after the capture
// button was pressed; the user's selections are made over a connection of their own,
// since nothing outside can send input to a Wayland client.
#include "app/tfrmmain.h"
#include "contentview/sectionpage.h"
#include "content/tvsection.h"
#include "libreofficesuite.h"
#include "mainwindowfixture.h"
#include "testoffice.h"
#include "x11mousehook.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "desktopdriving.h"

#include <gtest/gtest.h>

namespace {

using namespace DesktopDriving;

constexpr int LineLength = 11; // "строка 001" and its paragraph break

// The example description in the directory, open in the editor with its real hook (which
// finds no X11 session) and the office; the main list in edit mode, its third row current.
void openEditor(std::unique_ptr<MainWindowFixture> &fixture, const QString &directory, X11MouseHook &hook, OfficeSuite &office)
{
    const QString description = QDir(directory).filePath(QStringLiteral("description.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report/description.xml"), description));
    fixture = std::make_unique<MainWindowFixture>(QStringList{description});
    TfrmMain::Services services = fixture->services();
    services.mouseHook = &hook;
    services.desktop = nullptr;
    services.office = &office;
    TfrmMain *window = fixture->window.get();
    window->setServices(services);
    fixture->start();
    TVSection *list = window->page(0)->Section();
    ASSERT_TRUE(settle([&] { return list->ItemCount() > 4; })) << "the description opened";
    window->findChild<QTabWidget *>()->setCurrentIndex(TfrmMain::MainTab);
    window->findChild<QToolButton *>(QStringLiteral("tbtEditMode"))->click();
    ASSERT_TRUE(list->EditMode());
    list->ItemClick(2);
}

}

TEST(WaylandCaptureTest, TheOfficesOwnReportsLinkRowsWithoutAnX11Session)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) << "run through run_on_wayland.sh";
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DISPLAY")) << "no X server may be reachable";
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral(GEOLREP_OFFICE_PROGRAM "/libvclplug_gtk3lo.so")))
        << "the office needs its GTK plugin (libreoffice-gtk3, scripts/deps.sh) to be a Wayland client";
    const QString pipe = QStringLiteral("geolrep-wayland-%1").arg(QCoreApplication::applicationPid());
    TestOffice office(pipe, TestOffice::Start::Later);
    LibreOfficeSuite::Options options;
    options.pipeName = pipe;
    options.userInstallation = office.profileUrl();
    LibreOfficeSuite suite(options);
    X11MouseHook hook;
    std::unique_ptr<MainWindowFixture> fixture; // goes before the services it was given
    ASSERT_NO_FATAL_FAILURE(openEditor(fixture, office.report(), hook, suite));
    TfrmMain *window = fixture->window.get();
    TVSection *list = window->page(0)->Section();
    auto *find = window->findChild<QToolButton *>(QStringLiteral("tbtFind"));
    find->click();
    ASSERT_TRUE(find->isChecked()) << "the capture runs on the office's watch alone";
    EXPECT_TRUE(fixture->messages.shown.isEmpty()) << fixture->messages.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(suite.selectionsWatched()) << "no office runs yet";

    office.start();
    ASSERT_TRUE(settle([&] { return suite.selectionsWatched(); }, 90000)) << "the watch reached the office once it ran";

    LibreOfficeSuite user(options);
    ASSERT_TRUE(settle([&] { return user.connect(); }, 60000));
    const QString text = office.path(QStringLiteral("text/a.odt"));
    ASSERT_TRUE(user.loadDocument(text));
    const qint64 place = 7 * LineLength + 3;
    user.writerSelectOffset(text, place);
    ASSERT_TRUE(settle([&] { return list->FSects().at(2).vAddress == QString::number(place); }))
        << "the row took the Writer place: " << list->FSects().at(2).vAddress.toStdString();
    EXPECT_EQ(list->FSects().at(2).vFilePath, QStringLiteral("text/a.odt"));
    EXPECT_EQ(list->FSects().at(2).vFilePage, QStringLiteral("1"));

    list->ItemClick(4);
    const QString book = office.path(QStringLiteral("tables/b.ods"));
    ASSERT_TRUE(user.loadDocument(book));
    user.calcSelect(book, QStringLiteral("Лист2"), QStringLiteral("$B$3:$C$5"));
    ASSERT_TRUE(settle([&] { return list->FSects().at(4).vAddress == QStringLiteral("$B$3:$C$5"); }))
        << "the row took the Calc range: " << list->FSects().at(4).vAddress.toStdString();
    EXPECT_EQ(list->FSects().at(4).vFilePath, QStringLiteral("tables/b.ods"));
    EXPECT_EQ(list->FSects().at(4).vFilePage, QStringLiteral("Лист2"));
    EXPECT_EQ(list->FSects().at(2).vAddress, QString::number(place)) << "the first row kept its link";

    find->click();
    EXPECT_FALSE(find->isChecked());
    EXPECT_FALSE(suite.selectionsWatched());
    window->session().setModified(false);
}

// Without the office's development kit or an installed office, neither watch starts on
// Wayland, and the message names both reasons.
TEST(WaylandCaptureTest, WithNeitherWatchTheStartFailsWithBothReasons)
{
    QTemporaryDir report;
    X11MouseHook hook;
    UnavailableOfficeSuite noOffice;
    std::unique_ptr<MainWindowFixture> fixture;
    ASSERT_NO_FATAL_FAILURE(openEditor(fixture, report.path(), hook, noOffice));
    TfrmMain *window = fixture->window.get();
    auto *find = window->findChild<QToolButton *>(QStringLiteral("tbtFind"));
    ASSERT_TRUE(find->isEnabled());
    find->click();
    EXPECT_FALSE(find->isChecked());
    ASSERT_EQ(fixture->messages.shown.size(), 1);
    const QString shown = fixture->messages.shown.first();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Ошибка запуска режима наблюдения|Режим наблюдения\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("не в сеансе X11"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(noOffice.unavailableReason())) << shown.toStdString();
    window->session().setModified(false);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
