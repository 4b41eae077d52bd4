// The window's shortcuts from every kind of editor. Run on X11 (Xvfb with a window manager):
// there one-line boxes take Ctrl+E for themselves, which the offscreen platform's keys do not.
#include "mainwindowfixture.h"

#include "app/storageunitsgroup.h"
#include "app/tfrmerrorlist.h"
#include "content/tvsection.h"
#include "contentview/tvrichedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class WindowShortcutsTest : public QObject
{
    Q_OBJECT

private slots:
    void fromEveryKindOfEditor();
};

namespace {

// Shows the tab that holds the editor, focuses it and presses Ctrl+E in what has the focus then
// (a row editor may pass the focus on to its row's text editor), which must be of the same class.
// Empty when the statement showed; else what did not happen.
QString statementShownFrom(MainWindowFixture &f, QWidget *editor)
{
    auto *tabs = f.find<QTabWidget>(QStringLiteral("spcMain"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(editor))
            tabs->setCurrentIndex(i);
    }
    // On X11 the window manager gives the activation back a moment later.
    f.window->activateWindow();
    if (!QTest::qWaitFor([&f] { return QApplication::activeWindow() == f.window.get(); }, 5000))
        return QStringLiteral("the window was not activated");
    editor->setFocus();
    const auto sameKind = [editor] {
        const QWidget *focused = QApplication::focusWidget();
        return focused && focused->metaObject() == editor->metaObject();
    };
    if (!QTest::qWaitFor(sameKind, 5000))
        return QStringLiteral("the focus did not reach a ") + QString::fromLatin1(editor->metaObject()->className());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    const bool shown = f.window->errorListWindow()->isVisible();
    f.window->errorListWindow()->hide();
    return shown ? QString() : QStringLiteral("Ctrl+E did not show the statement");
}

}

// One-line boxes and cell editors claim some keys for themselves; the window's shortcuts win.
void WindowShortcutsTest::fromEveryKindOfEditor()
{
    MainWindowFixture f;
    f.start();
    // The statement window stays off the screen, so that it never takes the activation from the editors.
    f.window->errorListWindow()->setAttribute(Qt::WA_DontShowOnScreen);
    f.open(f.writeFullDescription());
    auto *size = f.find<QLineEdit>(QStringLiteral("sedtDirSize"));
    QCOMPARE(statementShownFrom(f, size), QString());
    auto *readOnly = f.find<QLineEdit>(QStringLiteral("edtInvNum"));
    QVERIFY(readOnly->isReadOnly());
    QCOMPARE(statementShownFrom(f, readOnly), QString());

    SectionPage *page = f.window->page(0);
    page->setEditMode(true);
    page->Section()->setItemIndex(2);
    QCoreApplication::processEvents();
    TVRichEdit *rowEditor = nullptr;
    for (TVRichEdit *editor : page->findChildren<TVRichEdit *>()) {
        f.find<QTabWidget>(QStringLiteral("spcMain"))->setCurrentIndex(TfrmMain::MainTab);
        if (editor->isVisible() && !editor->isReadOnly())
            rowEditor = editor;
    }
    QVERIFY(rowEditor);
    QCOMPARE(statementShownFrom(f, rowEditor), QString());

    // A digit typed into the grid opens the cell's editor with the focus in it.
    auto *grid = f.find<QTableView>(QStringLiteral("sdbgOEd"));
    f.find<QTabWidget>(QStringLiteral("spcMain"))->setCurrentIndex(TfrmMain::TechTab);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, StorageUnitsGroup::ListsColumn));
    QTest::keyClick(grid, Qt::Key_5);
    auto *cellEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(cellEditor && grid->isAncestorOf(cellEditor));
    QTest::keyClick(cellEditor, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(f.window->errorListWindow()->isVisible());
    f.window->errorListWindow()->hide();

    // Ctrl+S from a one-line box saves.
    size->setText(QStringLiteral("4321"));
    QVERIFY(f.window->session().isModified());
    size->setFocus();
    QTest::keyClick(size, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.window->session().isModified());

    // Date boxes are open in acceptance mode.
    MainWindowFixture acceptance;
    acceptance.start();
    acceptance.window->errorListWindow()->setAttribute(Qt::WA_DontShowOnScreen);
    acceptance.open(acceptance.writeFullDescription(), true);
    QCOMPARE(statementShownFrom(acceptance, acceptance.find<QLineEdit>(QStringLiteral("sdedDatPKLN"))), QString());
}

QTEST_MAIN(WindowShortcutsTest)
#include "windowshortcutstest.moc"
