// Recovery after a crash: while there are unsaved changes a copy is kept in the recovery
// directory; a run killed or ended by a signal leaves it, and the next start offers the work
// back, unsaved and tied to its file. A save, "Нет" or a normal close removes it. The
// description's own file is never written by recovery.
#include "mainwindowfixture.h"
#include "modaldriver.h"

#include "testsupport.h"
#include "xml/descriptionwriter.h"
#include "xml/recoverystore.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &directory)
{
    return QDir(directory).entryList(QDir::Files, QDir::Name);
}

}

class RecoveryTest : public QObject
{
    Q_OBJECT

private:
    QString childProgram() const { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("recoverychild")); }

    // Runs an editor that opens the description and types the title, then ends it from outside.
    void runAndEnd(const QString &recovery, int intervalMs, const QString &description, const QString &title,
                   void (QProcess::*end)())
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(childProgram(), {recovery, QString::number(intervalMs), description, title});
        QVERIFY2(child.waitForReadyRead(30000), "the editor never got ready");
        QCOMPARE(child.readAll(), QByteArray("ready\n"));
        (child.*end)();
        QVERIFY(child.waitForFinished(10000));
    }

    // What the user must get back: what an editor that was not ended saves after the same typing.
    QByteArray savedWithoutEnding(const QString &description, const QString &title, const QString &savedAs)
    {
        MainWindowFixture f;
        f.start();
        f.open(description);
        chooseVersions(f);
        auto *editor = f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"));
        editor->setFocus();
        editor->selectAll();
        typeText(editor, title);
        f.dialogs.saveAnswer = savedAs;
        f.window->tbtSaveAsXMLClick();
        return contentOf(savedAs);
    }

    // Starts the window with its recovery copies in the given directory.
    static void startWithRecovery(MainWindowFixture &f, const QString &recovery, int intervalMs = 0)
    {
        TfrmMain::Services services = f.services();
        services.recoveryDirectory = recovery;
        if (intervalMs > 0)
            services.recoveryIntervalMs = intervalMs;
        f.window->setServices(services);
        f.start();
    }

    // Waits for the recovery timer to tick the given number of times from now; each tick has
    // kept or dropped the copy by the time it is counted. False when ten seconds pass first.
    static bool ticked(MainWindowFixture &f, int ticks)
    {
        QSignalSpy spy(f.find<QTimer>(QStringLiteral("recoveryTimer")), &QTimer::timeout);
        return QTest::qWaitFor([&] { return spy.count() >= ticks; }, 10000);
    }

    // Version values other than the file's: the restored work must bring them back too.
    static void chooseVersions(MainWindowFixture &f)
    {
        f.find<QComboBox>(QStringLiteral("scbxCompl"))->setCurrentIndex(1);
        f.find<QComboBox>(QStringLiteral("scbxTechVer"))->setCurrentIndex(2);
    }

    // Starts an editor on the recovery directory, takes the offer and saves the work elsewhere.
    QByteArray restoredAndSaved(const QString &recovery, const QString &original, const QString &savedAs)
    {
        MainWindowFixture f;
        startWithRecovery(f, recovery);
        QCoreApplication::processEvents();
        if (f.questions.offeredWork != QStringList{original} || f.window->session().filePath() != original || !f.window->session().isModified())
            return "not offered or not restored as unsaved work of " + original.toUtf8();
        f.dialogs.saveAnswer = savedAs;
        f.window->tbtSaveAsXMLClick();
        return contentOf(savedAs);
    }

private slots:
    void killedOrEndedBySignalTheWorkComesBack_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<bool>("kill");
        QTest::newRow("killed after a periodic copy") << 50 << true;
        QTest::newRow("ended by SIGTERM before any periodic copy") << 0 << false;
    }

    void killedOrEndedBySignalTheWorkComesBack()
    {
        QFETCH(int, intervalMs);
        QFETCH(bool, kill);
        QTemporaryDir scratch;
        const QString recovery = scratch.filePath(QStringLiteral("recovery"));
        const QString description = scratch.filePath(QStringLiteral("description.xml"));
        const TERModelType full = TestSupport::fullModel();
        QVERIFY(DescriptionWriter(full, false, nullptr).write(description).written());
        const QByteArray before = contentOf(description);
        const QString title = QStringLiteral("Отчет о поисках, том 2 (исправленный)");

        runAndEnd(recovery, intervalMs, description, title, kill ? &QProcess::kill : &QProcess::terminate);
        QCOMPARE(contentOf(description), before); // the user's file untouched

        const QString savedAs = scratch.filePath(QStringLiteral("restored.xml"));
        const QByteArray expected = savedWithoutEnding(description, title, scratch.filePath(QStringLiteral("expected.xml")));
        QVERIFY(expected.contains(title.toUtf8()));
        QCOMPARE(restoredAndSaved(recovery, description, savedAs), expected);
        QCOMPARE(filesIn(recovery), QStringList()); // saved: nothing left to offer
    }

    void deleteAtTheOfferRemovesTheCopyLaterKeepsIt()
    {
        QTemporaryDir scratch;
        const QString recovery = scratch.filePath(QStringLiteral("recovery"));
        {
            RecoveryStore ended(recovery);
            QVERIFY(ended.write(TestSupport::fullModel(), true, scratch.filePath(QStringLiteral("a.xml"))).ok);
        }
        const QStringList copies = filesIn(recovery);
        for (const UserQuestions::WorkAnswer answer : {UserQuestions::WorkAnswer::Later, UserQuestions::WorkAnswer::Delete}) {
            MainWindowFixture f;
            f.questions.workAnswer = answer;
            startWithRecovery(f, recovery);
            QCoreApplication::processEvents();
            QCOMPARE(f.questions.offeredWork, QStringList{scratch.filePath(QStringLiteral("a.xml"))});
            QCOMPARE(f.window->session().filePath(), QString());
            QCOMPARE(filesIn(recovery), answer == UserQuestions::WorkAnswer::Later ? copies : QStringList());
        }
    }

    // A copy of a live run is not offered; its copy goes with a save, "Нет" or a normal close.
    void aRunKeepsItsCopyOnlyWhileWorkIsUnsaved()
    {
        QTemporaryDir scratch;
        const QString recovery = scratch.filePath(QStringLiteral("recovery"));
        MainWindowFixture f;
        startWithRecovery(f, recovery, 20);
        const QString description = f.writeFullDescription();
        f.open(description);
        QVERIFY2(ticked(f, 1), "the recovery timer ticked after the open");
        QCOMPARE(filesIn(recovery), QStringList()); // nothing unsaved: nothing kept

        auto typeTitle = [&](const QString &text) {
            auto *title = f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"));
            title->setFocus();
            typeText(title, text);
            QTRY_COMPARE(filesIn(recovery).filter(QStringLiteral(".json")).size(), 1);
        };
        typeTitle(QStringLiteral(" А"));
        QCOMPARE(RecoveryStore(recovery).abandoned().size(), 0); // its owner still runs
        f.window->tbtSaveXMLClick();
        QCOMPARE(filesIn(recovery).filter(QStringLiteral(".json")).size(), 0);

        typeTitle(QStringLiteral(" Б"));
        f.questions.answer = UserQuestions::Answer::No;
        f.window->tbtCreateXMLClick();
        QCOMPARE(filesIn(recovery).filter(QStringLiteral(".json")).size(), 0);

        f.open(description);
        typeTitle(QStringLiteral(" В"));
        QVERIFY(f.window->close());
        QCOMPARE(filesIn(recovery).filter(QStringLiteral(".json")).size(), 0);
    }

    // The copy is written again only when the work changed since.
    void anUnchangedCopyIsNotWrittenAgain()
    {
        QTemporaryDir scratch;
        const QString recovery = scratch.filePath(QStringLiteral("recovery"));
        MainWindowFixture f;
        startWithRecovery(f, recovery, 20);
        f.open(f.writeFullDescription());
        auto *title = f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"));
        title->setFocus();
        typeText(title, QStringLiteral(" А"));
        QTRY_COMPARE(filesIn(recovery).filter(QStringLiteral(".json")).size(), 1);
        const QString copy = recovery + QLatin1Char('/') + filesIn(recovery).filter(QStringLiteral(".xml")).value(0);
        const auto writtenAt = [&] { // each write puts a new file in place
            struct stat status {};
            ::stat(QFile::encodeName(copy).constData(), &status);
            return std::pair(status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
        };
        const auto first = writtenAt();
        QVERIFY2(ticked(f, 2), "the recovery timer ticked twice after the copy was written");
        QVERIFY(writtenAt() == first);
        typeText(title, QStringLiteral(" Б"));
        QTRY_VERIFY(writtenAt() != first);
        QVERIFY(QString::fromUtf8(contentOf(copy)).contains(QStringLiteral(" А Б")));
    }

    void aCopyThatCannotBeWrittenIsSaid()
    {
        QTemporaryDir scratch;
        const QString blocked = scratch.filePath(QStringLiteral("file"));
        QFile(blocked).open(QIODevice::WriteOnly);
        RecoveryStore store(blocked + QStringLiteral("/recovery"));
        const RecoveryStore::Result result = store.write(TestSupport::fullModel(), false, {});
        QVERIFY(!result.ok);
        QVERIFY2(result.message.contains(QStringLiteral("Не удалось создать каталог")), qPrintable(result.message));
        QVERIFY(!store.hasCopy());
    }
};

QTEST_MAIN(RecoveryTest)
#include "recoverytest.moc"
