/*
 * Checks the find window: its caption, size, labels, the two rows of six text boxes and its tool
 * buttons, then how EnterFindMode, LeaveFindMode, ToggleFindMode and closing swap visibility with
 * the main window, through a findMode flag that each test owns.
 */
#include "dialogs/tfrmfind.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

class TfrmFindTest : public QObject
{
    Q_OBJECT

private slots:
    void showsItsCaptionSizeBoxesAndButtons()
    {
        TfrmFind find;
        QCOMPARE(find.windowTitle(), QStringLiteral("Р Е Д А К Т О Р - режим поиска"));
        QCOMPARE(find.size(), QSize(752, 246));
        QVERIFY(find.windowFlags() & Qt::WindowStaysOnTopHint);
        QStringList labels;
        for (const QLabel *label : find.findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Старый текст:")));
        QVERIFY(labels.contains(QStringLiteral("Новый текст:")));
        // Both rows use the same six field names, so a box named rch + side + field, such as
        // rchOldSectNum, must have the width at that field's position in widths.
        for (const QString side : {"Old", "New"}) {
            const int widths[] = {71, 571, 92, 446, 171, 117};
            int i = 0;
            for (const QString field : {"SectNum", "Text", "Page", "FilePath", "FilePage", "Address"}) {
                auto *box = find.findChild<QPlainTextEdit *>(QStringLiteral("rch") + side + field);
                QVERIFY2(box, qPrintable(side + field));
                QCOMPARE(box->width(), widths[i++]);
                QCOMPARE(box->height(), 30);
                QCOMPARE(box->font().pixelSize(), 16);
            }
        }
        for (const char *name : {"tbtBegin", "tbtLeft", "tbtRight", "tbtEnd", "tbtAdd"})
            QVERIFY2(find.findChild<QToolButton *>(QString::fromLatin1(name)), name);
    }

    void aWindowOfItsOwn()
    {
        QWidget main;
        main.show();
        // Passing &main as parent still yields a top-level window with no parent widget, as
        // checked next.
        TfrmFind find(&main);
        QVERIFY(find.isWindow());
        QVERIFY2(!find.parentWidget(), "the desktop owns it, so that it has its own taskbar button");
        bool findMode = false;
        find.EnterFindMode(findMode);
        QVERIFY(!main.isVisible());
        QVERIFY(find.isVisible());
        QVERIFY(find.windowHandle());
        // Its native window has no transient parent either, so nothing ties it to the main window.
        QVERIFY(!find.windowHandle()->transientParent());
        find.LeaveFindMode(findMode);
        QVERIFY(main.isVisible());
    }

    void theToggleSwapsTheWindows()
    {
        QWidget main;
        main.show();
        TfrmFind find(&main);
        bool findMode = false;
        find.ToggleFindMode(findMode);
        QVERIFY(findMode);
        QVERIFY(find.isVisible());
        QVERIFY(!main.isVisible());
        // Once in find mode, the new address box shows this background colour.
        QCOMPARE(find.findChild<QPlainTextEdit *>(QStringLiteral("rchNewAddress"))->palette().color(QPalette::Base),
                 QColor(0xD7, 0xE4, 0xF2));
        find.ToggleFindMode(findMode);
        QVERIFY(!findMode);
        QVERIFY(!find.isVisible());
        QVERIFY(main.isVisible());
    }

    void closingTheWindowShowsTheMainWindowAgain()
    {
        QWidget main;
        main.show();
        TfrmFind find(&main);
        bool findMode = false;
        find.EnterFindMode(findMode);
        // The spy starts after EnterFindMode, so it counts only the close that follows.
        QSignalSpy closed(&find, &TfrmFind::closedByUser);
        find.close();
        QVERIFY(main.isVisible());
        QCOMPARE(closed.count(), 1);
        find.EnterFindMode(findMode);
        find.LeaveFindMode(findMode);
        // Hiding through LeaveFindMode does not emit closedByUser; only the user's close did,
        // once.
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(TfrmFindTest)
#include "tfrmfindtest.moc"
