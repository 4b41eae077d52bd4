// "Заполнить из документа…" in the main window: the document chosen in the description's
// directory, its entries previewed and added as linked rows, one undo for the whole fill,
// and the refusals. The office's layout is a double; the real one is tested end to end.
#include "mainwindowfixture.h"
#include "modaldriver.h"

#include "content/locationwarning.h"
#include "content/tvsection.h"
#include "contentview/sectionpage.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>
#include <QTreeWidget>

class ContentsFillTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->start();
        f->open(f->writeFullDescription());
        QVERIFY(QDir(f->dir.path()).mkpath(QStringLiteral("text")));
        document = f->dir.filePath(QStringLiteral("text/report.odt"));
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        f->layout.setParagraphs({{QStringLiteral("Геология"), 1}, {QStringLiteral("Текст"), 0}, {QStringLiteral("1.1 Стратиграфия"), 2},
                                 {QStringLiteral("Рисунок 1 – Схема участка"), 0}});
        f->dialogs.documentAnswer = document;
    }
    void cleanup()
    {
        f->window->session().setModified(false);
        f.reset();
    }

    // The second entry unticked: the first one comes after the current row, linked.
    void theTickedEntriesComeAfterTheCurrentRowAndGoBackInOneUndo()
    {
        SectionPage *page = showPage(TfrmMain::MainTab);
        TVSection *list = page->Section();
        list->setItemIndex(1);
        const QList<TSectType> before = list->FSects();
        QStringList previewed;
        whenModal(QStringLiteral("TfrmContentsPreview"), [&previewed](QWidget *dialog) {
            auto *view = dialog->findChild<QTreeWidget *>(QStringLiteral("tvEntries"));
            for (int row = 0; row < view->topLevelItemCount(); ++row)
                previewed << view->topLevelItem(row)->text(1) + QLatin1Char('|') + view->topLevelItem(row)->text(2);
            view->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
            clickIn(dialog, QStringLiteral("btnAdd"));
        });
        fill(page);
        QCOMPARE(previewed, (QStringList{QStringLiteral("|Геология"), QStringLiteral("1.1|Стратиграфия")}));
        QCOMPARE(f->dialogs.documentDirectories, QStringList{f->dir.path()});
        QCOMPARE(list->ItemCount(), before.size() + 1);
        // "1.1 Стратиграфия" starts at 15 in the body ("Геология\nТекст\n"), as Word counts it too.
        const TSectType added = list->FSects().at(2);
        QCOMPARE(added, (TSectType{false, false, 1, QStringLiteral("1.1"), QStringLiteral("Стратиграфия"), QStringLiteral("7"),
                                   QStringLiteral("text/report.odt"), QStringLiteral("7"), QStringLiteral("15")}));
        QVERIFY(f->window->session().isModified());

        // Ctrl+Z in a field takes back its typing first; then it is the undo button's, which
        // a shortcut clicks as an animation, a moment later.
        QLineEdit *filter = nullptr;
        for (QLineEdit *each : page->findChildren<QLineEdit *>()) {
            if (each->objectName().endsWith(QLatin1String("sedtFind")))
                filter = each;
        }
        QVERIFY(filter);
        // A window's shortcut is one of the active window.
        f->window->show();
        f->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
        QTest::keyClicks(filter, QStringLiteral("g"));
        QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(filter->text().isEmpty());
        QCOMPARE(list->FSects().size(), before.size() + 1);
        QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(list->FSects(), before);
    }

    // The caption comes new; once the list has it, the preview says which row it updates.
    void theIllustrationsListTakesTheFigureCaptions()
    {
        SectionPage *page = showPage(TfrmMain::IllTab);
        const int before = page->Section()->ItemCount();
        QString shown;
        const auto addAndRead = [&shown](QWidget *dialog) {
            shown = dialog->findChild<QTreeWidget *>(QStringLiteral("tvEntries"))->topLevelItem(0)->text(4);
            clickIn(dialog, QStringLiteral("btnAdd"));
        };
        whenModal(QStringLiteral("TfrmContentsPreview"), addAndRead);
        fill(page);
        QCOMPARE(shown, QStringLiteral("новая"));
        QCOMPARE(page->Section()->ItemCount(), before + 1);
        const int row = page->Section()->GetSectByText(QStringLiteral("Схема участка"));
        QVERIFY(row >= 0);
        page->Section()->RichEditChange(row, TVSection::Address, QStringLiteral("1"));

        whenModal(QStringLiteral("TfrmContentsPreview"), addAndRead);
        fill(page);
        QCOMPARE(shown, QStringLiteral("обновит: Схема участка"));
        QCOMPARE(page->Section()->ItemCount(), before + 1);
        QCOMPARE(page->Section()->FSects().at(row).vAddress, QStringLiteral("32"));
    }

    void refusalsLeaveTheListAsItWas_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("outside the description's directory") << QStringLiteral("/tmp/elsewhere.odt") << QString() << LocationWarning::caption();
        QTest::newRow("unreadable") << QString() << QStringLiteral("the office could not read the file as a text document")
                                    << QStringLiteral("Заполнить из документа|Не удалось прочитать документ");
        QTest::newRow("no headings") << QString() << QString() << QStringLiteral("Заполнить из документа|В документе \"report.odt\" нет заголовков.");
    }
    void refusalsLeaveTheListAsItWas()
    {
        QFETCH(QString, answer);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        if (!answer.isEmpty())
            f->dialogs.documentAnswer = answer;
        const QByteArray failureText = failure.toUtf8();
        if (!failure.isEmpty())
            f->layout.failure = failureText.constData();
        if (message.contains(QStringLiteral("нет заголовков")))
            f->layout.setParagraphs({{QStringLiteral("Текст"), 0}});
        SectionPage *page = showPage(TfrmMain::MainTab);
        const QList<TSectType> before = page->Section()->FSects();
        fill(page);
        QCOMPARE(page->Section()->FSects(), before);
        const QStringList said = f->messages.shown;
        QVERIFY2(said.size() == 1 && said.first().startsWith(message), qPrintable(said.join(QLatin1Char('\n'))));
        f->layout.failure = nullptr;
    }

    // In view mode, and for a description never saved, nothing is asked.
    void onlyInEditModeAndForASavedDescription()
    {
        SectionPage *page = showPage(TfrmMain::MainTab);
        page->setEditMode(false);
        QVERIFY(!f->find<QToolButton>(QStringLiteral("tbtFillFromDocument"))->isEnabled());
        page->setEditMode(true);
        QVERIFY(f->find<QToolButton>(QStringLiteral("tbtFillFromDocument"))->isEnabled());

        f->window->session().setModified(false);
        f->window->tbtCreateXMLClick();
        page = showPage(TfrmMain::MainTab);
        fill(page);
        QVERIFY(f->dialogs.documentDirectories.isEmpty());
        QCOMPARE(f->messages.shown.size(), 1);
        QVERIFY(f->messages.shown.first().contains(QStringLiteral("Сначала сохраните описание")));
    }

    // The illustrations list's rows follow the document; the row whose caption is gone is
    // listed, and choosing it there goes to it.
    void refreshFromTheToolsMenu()
    {
        SectionPage *page = showPage(TfrmMain::IllTab);
        TVSection *list = page->Section();
        list->Add(0, QStringLiteral("1"), QStringLiteral("Схема участка"), QStringLiteral("2"), QStringLiteral("text/report.odt"), QStringLiteral("2"),
                  QStringLiteral("5"), false);
        list->Add(0, QStringLiteral("2"), QStringLiteral("Разрез"), QStringLiteral("3"), QStringLiteral("text/report.odt"), QStringLiteral("3"),
                  QStringLiteral("40"), false);
        const int scheme = list->ItemCount() - 2;
        f->window->mnuRefreshContentsClick();
        QCOMPARE(f->layout.readPaths, QStringList{document});
        QCOMPARE(list->FSects().at(scheme).vFilePage, QStringLiteral("7"));
        // "Геология\nТекст\n1.1 Стратиграфия\n" comes before the caption.
        QCOMPARE(list->FSects().at(scheme).vAddress, QStringLiteral("32"));
        auto *missing = f->window->findChild<QDialog *>(QStringLiteral("TfrmContentsMissing"));
        QVERIFY(missing && missing->isVisible());
        auto *view = missing->findChild<QTreeWidget *>(QStringLiteral("tvMissing"));
        QCOMPARE(view->topLevelItemCount(), 1);
        QCOMPARE(view->topLevelItem(0)->text(1), QStringLiteral("Разрез"));
        list->setItemIndex(0);
        emit view->itemActivated(view->topLevelItem(0), 0);
        QCOMPARE(list->ItemIndex(), scheme + 1);

        // Ctrl+Z is the undo button's: a shortcut clicks it as an animation, a moment later.
        QTest::keyClick(f->window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(list->FSects().at(scheme).vAddress, QStringLiteral("5"));
    }

private:
    SectionPage *showPage(TfrmMain::Tab tab)
    {
        f->window->findChild<QTabWidget *>()->setCurrentIndex(tab);
        SectionPage *page = f->window->page(tab - TfrmMain::MainTab);
        page->setEditMode(true);
        return page;
    }

    void fill(SectionPage *page)
    {
        page->findChild<QToolButton *>(page->controlName(QStringLiteral("tbtFillFromDocument")))->click();
    }

    std::unique_ptr<MainWindowFixture> f;
    QString document;
};

QTEST_MAIN(ContentsFillTest)
#include "contentsfilltest.moc"
