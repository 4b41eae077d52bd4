// The editor's save on a disk that fills up half-way: the user sees why, the old file and
// the unsaved state stay, and a later save on a working disk writes everything.
#include "mainwindowfixture.h"
#include "modaldriver.h"
#include "testsupport.h"
#include "writefaults.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>

#include <cerrno>

// Two saves of the same edited description from one fixture: the first runs with a disk-full write
// fault armed, the second with the fault disarmed.
class SaveFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void aFullDiskKeepsTheWorkUnsavedAndSaysWhy()
    {
        MainWindowFixture f;
        f.start();
        const QString description = f.writeFullDescription();
        f.open(description);
        const QByteArray old = TestSupport::readFile(description);
        auto *title = f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"));
        title->setFocus();
        typeText(title, QStringLiteral(" (дополненный)"));
        QVERIFY(f.window->session().isModified());

        // While armed, writes to files under the fixture directory fail with ENOSPC; disarming
        // right after the click gives the second save a working disk.
        WriteFaults::arm(f.dir.path(), WriteFaults::Fault::FailWrite, ENOSPC, 2048);
        f.window->tbtSaveXMLClick();
        WriteFaults::disarm();
        // Exactly one error box: its title names the save failure and its text the lack of disk
        // space; QVERIFY2 prints the actual text when the check fails.
        QCOMPARE(f.messages.errors.size(), 1);
        QCOMPARE(f.messages.errors.first().first, QStringLiteral("Ошибка сохранения"));
        QVERIFY2(f.messages.errors.first().second.contains(QStringLiteral("недостаточно места на диске")),
                 qPrintable(f.messages.errors.first().second));
        QVERIFY(f.window->session().isModified());
        QCOMPARE(TestSupport::readFile(description), old);
        // Hidden files are listed too, so a partial or temporary file left by the failed write
        // would show up here.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("description.xml")});

        // Repeating the click with no fault armed must write the whole edit, typed suffix
        // included, and clear the modified flag.
        f.window->tbtSaveXMLClick();
        QVERIFY(!f.window->session().isModified());
        QVERIFY(TestSupport::readFile(description).contains(QStringLiteral(" (дополненный)").toUtf8()));
    }
};

QTEST_MAIN(SaveFaultsTest)
#include "savefaultstest.moc"
