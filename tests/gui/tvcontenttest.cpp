/*
 * A Qt Test drives the section list widget, TVContent over a TVSection, the way a user would. Each
 * test starts from init, which builds a fresh section of four rows and an 814 by 600 widget, shows
 * it and selects row 0; cleanup deletes both. Editors are found by object names that carry their
 * row and field, so the tests type into them with QTest and then check the section's stored field
 * texts, editor sizes and positions, edit and view modes, and the rows' heights against
 * SectionRowGeometry's measure of their text. Scrolling, the wheel and filtering are checked on
 * long generated lists.
 */
#include "contentview/tvcontent.h"
#include "contentview/tvcontentbox.h"
#include "contentview/tvrichedit.h"
#include "content/tvsection.h"

#include <QClipboard>
#include <QLabel>
#include <QTextLayout>
#include "contentview/sectionrowgeometry.h"
#include <QScrollBar>
#include <QtTest>

// The list widget driven through its editors, found by their names.
class TVContentTest : public QObject
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup; events collects every text the section's event
    // handler sends.
    TVContent *content = nullptr;
    TVSection *section = nullptr;
    QStringList events;

    // Null when no editor has that name. Only six editors exist even in a list of 10004 rows, yet
    // editor(9999, 2) is found after row 9999 is selected, so an editor is found under a row only
    // while it is placed there.
    TVRichEdit *editor(int row, int pos) const
    {
        return content->findChild<TVRichEdit *>(QStringLiteral("RE%1_%2").arg(row).arg(pos));
    }

    // Texts of narrow and of wide letters, whose line counts their length alone does not tell.
    void addWrappingRows(int count, const QStringList &words = {QStringLiteral("iljt "), QStringLiteral("ШЖЩ ")})
    {
        QList<TSectType> rows;
        for (int i = 0; i < count; ++i) {
            TSectType sect;
            sect.vSectNum = QString::number(i + 1);
            // Lengths run from 10 to 99 repetitions of the word: with the default words, i = 1
            // gives 10 + 37 = 47 repetitions of the wide word.
            sect.vText = words.at(i % words.size()).repeated(10 + (i * 37) % 90);
            rows << sect;
        }
        section->AddRows(rows);
    }

    // The height of each row wholly in view, as the list lays it out (found through rowAt only),
    // against the height of its measured text.
    void compareRowsInViewWithTheirText()
    {
        TVContentBox *box = content->FCB();
        const int viewHeight = box->viewport()->height();
        QList<int> tops;
        // Walks the viewport one pixel row at a time and records each y where rowAt changes; those
        // are the tops of rows.
        int row = box->rowAt(0);
        for (int y = 1; y < viewHeight; ++y) {
            const int at = box->rowAt(y);
            if (at != row)
                tops << y;
            row = at;
        }
        // Only spans between two recorded tops are whole rows, since the first row may be cut at
        // the top and the last at the bottom, so at least two tops are needed to check one row.
        QVERIFY(tops.size() >= 2);
        for (int i = 0; i + 1 < tops.size(); ++i) {
            const int at = box->rowAt(tops.at(i));
            const TSectType &sect = section->FSects().at(at);
            // The expected height adds the link line only when the section's row state says that
            // line is shown.
            const int expected = SectionRowGeometry::rowHeight(box->geometry().textHeight(sect.vText, sect.vLevel),
                                                               section->RowState(at).linkLineShown);
            QVERIFY2(tops.at(i + 1) - tops.at(i) == expected,
                     qPrintable(QStringLiteral("row %1: %2 px instead of %3").arg(at).arg(tops.at(i + 1) - tops.at(i)).arg(expected)));
        }
    }

    void addRows()
    {
        // The arguments after the level are number, text, page, file path, file page and address,
        // matching fields 1 to 6. Row 1 is the only row with a link; rows 2 and 3 pass true last,
        // and the tests find row 2's text read-only and row 3, at level -1, showing only its
        // caption.
        section->Add(0, QStringLiteral("1"), QStringLiteral("Введение"), QStringLiteral("3"), {}, {}, {}, false);
        section->Add(1, QStringLiteral("1.1"), QStringLiteral("Геология района"), QStringLiteral("5"),
                     QStringLiteral("Текст/отчет.docx"), QStringLiteral("2"), QStringLiteral("1234"), false);
        section->Add(0, {}, QStringLiteral("Реферат*"), {}, {}, {}, {}, true);
        section->Add(-1, {}, QStringLiteral("Текстовые приложения"), {}, {}, {}, {}, true);
    }

private slots:
    // The widget is shown and exposed before selecting row 0, so the editors are placed with real
    // geometry. The handler is set before the rows are added.
    void init()
    {
        section = new TVSection;
        content = new TVContent(*section);
        content->setListName(QStringLiteral("ContScrollBox"));
        content->setFixedSize(814, 600);
        events.clear();
        section->setEventHandler([this](const QString &text) { events << text; });
        addRows();
        content->show();
        QVERIFY(QTest::qWaitForWindowExposed(content));
        section->setItemIndex(0);
    }

    // The content is deleted first because it was built on the section.
    void cleanup()
    {
        delete content;
        delete section;
    }

    void smallEditorsDropALineBreakAtOnce_data()
    {
        // Every field but the text (2), which takes line breaks.
        QTest::addColumn<int>("pos");
        for (int pos : {1, 3, 4, 5, 6})
            QTest::addRow("editor %d", pos) << pos;
    }

    void smallEditorsDropALineBreakAtOnce()
    {
        QFETCH(int, pos);
        TVRichEdit *edit = editor(0, pos);
        QVERIFY(edit);
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("12"));
        // Return adds nothing and leaves the caret at 2; a pasted break is dropped too, leaving
        // "1234" both in the editor and in the section's field.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->toPlainText(), QStringLiteral("12"));
        QCOMPARE(edit->textCursor().position(), 2);
        QTest::keyClicks(edit, QStringLiteral("3"));
        edit->insertPlainText(QStringLiteral("\n4"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("1234"));
        QCOMPARE(TVSection::FieldText(section->FSects().at(0), pos), QStringLiteral("1234"));
    }

    // The quick sum of character advances never says "one line" where the shaped text wraps:
    // texts of every kind around the wrap width give the lines the text layout gives.
    void rowHeightsAreThoseOfTheShapedText()
    {
        const SectionRowGeometry geometry;
        // The text is grown a word at a time until it is twice the wrap width, and at each length
        // the geometry's line count must equal what a QTextLayout with the same font, width and
        // wrap mode gives.
        const int width = geometry.wrapWidth(2, 0);
        const QStringList words = {QStringLiteral("Раздел"), QStringLiteral("AVAVAWAY"), QStringLiteral("fi ffl"),
                                   QStringLiteral("геологического"), QStringLiteral("1234567890"), QStringLiteral("Т.Ю.Ъ."),
                                   QStringLiteral("WWWWW"), QStringLiteral("iiiiiiii"), QStringLiteral("—«»")};
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        int checked = 0;
        for (const QString &word : words) {
            QString text;
            while (QFontMetrics(geometry.textFont()).horizontalAdvance(text) < 2 * width) {
                text += word + QLatin1Char(' ');
                QTextLayout layout(text, geometry.textFont());
                layout.setTextOption(option);
                layout.beginLayout();
                int lines = 0;
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(width);
                    ++lines;
                }
                layout.endLayout();
                QCOMPARE(geometry.wrappedLines(text, 0), qMax(lines, 1));
                ++checked;
            }
        }
        // Guards against a loop that ended after a few words and so proved little.
        QVERIFY(checked > 50);
    }

    void textEditorGrowsByOneLineHeightPerLine()
    {
        TVRichEdit *text = editor(0, 2);
        TVRichEdit *path = editor(0, 4);
        // One line's text height minus 10 gives the height of a line, so an editor of n lines is n
        // * lineHeight + 10 high.
        const int lineHeight = content->FCB()->geometry().textHeight(QStringLiteral("x"), 0) - 10;
        QCOMPARE(text->height(), lineHeight + 10);
        QCOMPARE(editor(0, 1)->height(), text->height());
        const int rowHeight = content->FCB()->rowRect(0).height();
        const int pathTop = path->y();
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        // In the text editor Return does add a line, stored as "\n" in vText, and the row, its
        // number and page editors, and the path editor below all move by the same two lines.
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(text->height(), 2 * lineHeight + 10);
        QTest::keyClicks(text, QStringLiteral("second line"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("third"));
        QCOMPARE(text->height(), 3 * lineHeight + 10);
        QCOMPARE(editor(0, 3)->height(), text->height());
        QCOMPARE(content->FCB()->rowRect(0).height(), rowHeight + 2 * lineHeight);
        QCOMPARE(path->y(), pathTop + 2 * lineHeight);
        QCOMPARE(section->FSects().at(0).vText, QStringLiteral("Введение\nsecond line\nthird"));
        // The next row starts one pixel below the grown row, with no gap or overlap.
        QCOMPARE(content->FCB()->rowRect(1).top(), content->FCB()->rowRect(0).bottom() + 1);
    }

    // Typing past the width wraps the text onto a new line: the row grows and the editor shows
    // the text from its first line, not scrolled by the line the caret went to.
    void aTextTypedPastTheWidthShowsFromItsStart()
    {
        TVRichEdit *text = editor(0, 2);
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        const int oneLine = text->height();
        // Typing stops at 400 characters so the loop ends even if the text never wraps.
        while (text->height() == oneLine && text->toPlainText().size() < 400)
            QTest::keyClicks(text, QStringLiteral(" words"));
        // Exactly two lines: 2 * lineHeight + 10. A scroll value of 0 and position 0 near the
        // top-left corner show the first line at the top.
        QCOMPARE(text->height(), 2 * (oneLine - 10) + 10);
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QCOMPARE(text->cursorForPosition(QPoint(8, 8)).position(), 0);

        // Pasted over the whole text, a text of several lines shows from its start as well.
        text->selectAll();
        // Eight repetitions take more than three lines at this width.
        QGuiApplication::clipboard()->setText(QStringLiteral("Стратиграфия и тектоника района работ ").repeated(8));
        text->paste();
        QVERIFY(text->height() > 3 * (oneLine - 10));
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        QCOMPARE(text->cursorForPosition(QPoint(8, 8)).position(), 0);
    }

    void editorsTakeTheirMaximumLength_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("maximum");
        QTest::addRow("number") << 1 << 9;
        QTest::addRow("page") << 3 << 4;
        QTest::addRow("file page") << 5 << 10;
        QTest::addRow("address") << 6 << 10;
        // 0 stands for no limit.
        QTest::addRow("file path, unlimited") << 4 << 0;
    }

    void editorsTakeTheirMaximumLength()
    {
        QFETCH(int, pos);
        QFETCH(int, maximum);
        TVRichEdit *edit = editor(0, pos);
        edit->clear();
        edit->setFocus();
        const QString typed = QStringLiteral("1234567890123456789012345678901234567890");
        QTest::keyClicks(edit, typed);
        // Forty characters typed: a limited editor keeps the first maximum of them, for example 9
        // for the number.
        const int expected = maximum > 0 ? maximum : int(typed.size());
        QCOMPARE(edit->toPlainText().size(), expected);
        QCOMPARE(TVSection::FieldText(section->FSects().at(0), pos), typed.left(expected));
        edit->moveCursor(QTextCursor::Start);
        // Inserting at the start of a full editor is refused whole, so the text stays the first
        // maximum characters; an unlimited one grows by 3.
        edit->insertPlainText(QStringLiteral("abc"));
        QCOMPARE(edit->toPlainText().size(), maximum > 0 ? maximum : expected + 3);
        if (maximum > 0)
            QCOMPARE(edit->toPlainText(), typed.left(maximum));
    }

    void serviceTextIsReadOnlyInBothModes()
    {
        section->setItemIndex(2);
        TVRichEdit *text = editor(2, 2);
        QVERIFY(text->isReadOnly());
        // In edit mode the read-only text is shown on a grey base and typing leaves vText
        // unchanged.
        QCOMPARE(text->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0));
        QTest::keyClicks(text, QStringLiteral("x"));
        QCOMPARE(section->FSects().at(2).vText, QStringLiteral("Реферат*"));
        section->setEditMode(false);
        text = editor(2, 2);
        QVERIFY(text->isReadOnly());
        // In view mode the base turns white and the path editor (4) is hidden.
        QCOMPARE(text->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(!editor(2, 4)->isVisible());
    }

    void viewModeShowsTheLinkLook()
    {
        section->setItemIndex(1);
        QVERIFY(!editor(1, 2)->font().underline());
        QVERIFY(!editor(1, 2)->isReadOnly());
        section->setEditMode(false);
        TVRichEdit *text = editor(1, 2);
        QVERIFY(text->isReadOnly());
        // Only row 1 has a file path: in view mode its text is read-only, underlined and blue,
        // with a pointing hand, no frame, and a tooltip built from the path, file page and
        // address.
        QVERIFY(text->font().underline());
        QCOMPARE(text->palette().color(QPalette::Text), QColor(0, 0, 0xFF));
        QCOMPARE(text->viewport()->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(text->toolTip(), QStringLiteral("Файл: \"Текст/отчет.docx\", лист: \"2\", адрес: \"1234\""));
        QCOMPARE(text->frameShape(), QFrame::NoFrame);
        QCOMPARE(editor(1, 1)->frameShape(), QFrame::NoFrame);

        section->setItemIndex(0);
        QVERIFY(!editor(0, 2)->font().underline());
        QVERIFY2(!editor(0, 2)->isReadOnly(), "a row without a link stays writable");
        QVERIFY(editor(0, 2)->toolTip().isEmpty());

        QSignalSpy opened(content, &TVContent::linkClicked);
        const QRect row = content->FCB()->rowRect(1);
        // Row 1 is no longer the current row here, so the click lands on the drawn row; fieldAt
        // confirms the point is on the text field, and the click both selects row 1 and emits
        // linkClicked once with row 1.
        const QPoint onText(row.left() + 300, row.top() + 10);
        QCOMPARE(content->FCB()->fieldAt(1, onText), 2);
        QTest::mouseClick(content->FCB()->viewport(), Qt::LeftButton, {}, onText);
        QCOMPARE(section->ItemIndex(), 1);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toInt(), 1);
    }

    void headerShowsInEditModeOnly()
    {
        auto *header = content->findChild<QLabel *>(QStringLiteral("FTopPanel"));
        auto *spacer = content->findChild<QWidget *>(QStringLiteral("FTopBufPanel"));
        QVERIFY(header->isVisible());
        QVERIFY(!spacer->isVisible());
        // The header's text is 140 characters and the label 30 pixels high; in view mode a
        // 10-pixel spacer takes its place.
        QCOMPARE(header->text().size(), 140);
        QCOMPARE(header->height(), 30);
        section->setEditMode(false);
        QVERIFY(!header->isVisible());
        QVERIFY(spacer->isVisible());
        QCOMPARE(spacer->height(), 10);
    }

    // A wider list gives its rows the width: the text and the path grow, the fixed boxes keep theirs,
    // and a long text takes fewer lines. Narrower than 814 pixels the rows stay at 814.
    void rowsFollowTheListsWidth()
    {
        const QString longText = QStringLiteral("слово ").repeated(30);
        section->Add(0, {}, longText, {}, {}, {}, {}, false);
        const int row = section->ItemCount() - 1;
        section->setItemIndex(row);
        const int narrowHeight = editor(row, 2)->height();
        content->setFixedSize(1214, 600);
        // Layout after a resize is not immediate, so QTRY_COMPARE waits. At 1214 pixels the text
        // editor is 1214 - 217 = 997 wide and the path 1214 - 438 = 776, while the file page keeps
        // 264.
        QTRY_COMPARE(editor(row, 3)->x() + editor(row, 3)->width(), 1214 - 22);
        QCOMPARE(editor(row, 2)->width(), 1214 - 121 - 56 - 40);
        QCOMPARE(editor(row, 4)->width(), 1214 - 264 - 134 - 40);
        QCOMPARE(editor(row, 5)->width(), 264);
        QVERIFY(editor(row, 2)->height() < narrowHeight);
        content->setFixedSize(700, 600);
        // At 700 pixels the page editor's right edge stays at 814 - 22 = 792.
        QTRY_COMPARE(editor(row, 3)->x() + editor(row, 3)->width(), 814 - 22);
    }

    void levelsIndentByThirtyPixels()
    {
        section->setItemIndex(1);
        // Row 1 is at level 1: the number editor widens by 30 to 151 and the text starts 19 pixels
        // after it, at 170.
        QCOMPARE(editor(1, 1)->width(), 121 + 30);
        QCOMPARE(editor(1, 2)->x(), 121 + 30 + 19);
        QCOMPARE(editor(1, 3)->x() + editor(1, 3)->width(), 814 - 22);
        QCOMPARE(editor(1, 6)->x() + editor(1, 6)->width(), 814 - 22);
        section->UpIndent();
        // After UpIndent the number is 181 wide and the text 814 - 181 - 56 - 40 = 537, while the
        // file page and address keep their widths.
        QCOMPARE(editor(1, 1)->width(), 121 + 60);
        QCOMPARE(editor(1, 2)->width(), 814 - 181 - 56 - 40);
        QCOMPARE(editor(1, 5)->width(), 264);
        QCOMPARE(editor(1, 6)->width(), 134);
    }

    void titleRowShowsOnlyItsCaption()
    {
        section->setItemIndex(3);
        QVERIFY(editor(3, 2)->isVisible());
        for (int pos : {1, 3, 4, 5, 6})
            QVERIFY(!editor(3, pos)->isVisible());
        // A level -1 row starts its caption at 121 + 19 = 140, where a level-0 row's text starts.
        QCOMPARE(editor(3, 2)->x(), 121 + 19);
    }

    void ctrlUpAndDownSelectTheNeighbours()
    {
        TVRichEdit *text = editor(0, 2);
        text->setFocus();
        // Editors follow the current row, so each key goes to the text editor of the row then
        // current.
        QTest::keyClick(text, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(section->ItemIndex(), 1);
        QTest::keyClick(editor(1, 2), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(editor(2, 2), Qt::Key_Down, Qt::ControlModifier);
        // Ctrl+Down on the last row (3) leaves the selection where it is.
        QTest::keyClick(editor(3, 2), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(section->ItemIndex(), 3);
        QTest::keyClick(editor(3, 2), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(section->ItemIndex(), 2);
        // Ctrl+Up moves back to row 2 and gives focus to its text editor.
        QVERIFY(editor(2, 2)->hasFocus());
    }

    void clickingADrawnRowSelectsItAndPaintsIt()
    {
        events.clear();
        const QRect row = content->FCB()->rowRect(1);
        // The x lies in the page column, taken from row 0's page editor, and the y inside the
        // drawn row 1.
        const QPoint onPage(editor(0, 3)->x() + 10, row.top() + 10);
        QTest::mouseClick(content->FCB()->viewport(), Qt::LeftButton, {}, onPage);
        QCOMPARE(section->ItemIndex(), 1);
        QCOMPARE(section->PaintedRow(), 1);
        // The events must come in exactly this order and no others, since the list was cleared
        // just before.
        QCOMPARE(events, (QStringList{"C_SECTION_INDENT1-3", "C_SECTION_CLICK"}));
        // Focus goes to the field under the click, the page editor.
        QVERIFY(editor(1, 3)->hasFocus());
        const QImage image = content->grab().toImage();
        const QPoint strip = content->FCB()->viewport()->mapTo(content, QPoint(5, row.top() + 1));
        // The pixel at x = 5 inside the top of row 1 must have this colour once the row is
        // selected.
        QCOMPARE(image.pixelColor(strip), QColor(0xA6, 0xCA, 0xF0));
    }

    void anEditorMovedToAnotherRowForgetsTheEditsOfTheRowBefore()
    {
        // Two rows with the same path: the editor's text does not change when it moves between them.
        section->Add(0, {}, QStringLiteral("без ссылки"), {}, {}, {}, {}, false);
        section->Add(0, {}, QStringLiteral("со ссылкой"), {}, QStringLiteral("a.doc"), {}, {}, false);
        section->setItemIndex(4);
        TVRichEdit *path = editor(4, 4);
        path->setFocus();
        QTest::keyClicks(path, QStringLiteral("a.doc"));
        // Typing is stored in the row's file path as it goes.
        QCOMPARE(section->FSects().at(4).vFilePath, QStringLiteral("a.doc"));

        section->setItemIndex(4);
        QVERIFY2(editor(4, 4)->document()->isUndoAvailable(), "showing the same row again keeps its typing");

        QTest::keyClick(editor(4, 2), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(section->ItemIndex(), 5);
        path = editor(5, 4);
        // After the move to row 5 the editor has neither undo nor redo, so Ctrl+Z leaves row 5's
        // path as it is and row 4 keeps its own.
        QVERIFY(!path->document()->isUndoAvailable());
        QVERIFY(!path->document()->isRedoAvailable());
        path->setFocus();
        QTest::keyClick(path, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(path->toPlainText(), QStringLiteral("a.doc"));
        QCOMPARE(section->FSects().at(5).vFilePath, QStringLiteral("a.doc"));
        QCOMPARE(section->FSects().at(4).vFilePath, QStringLiteral("a.doc"));
    }

    void aLongListKeepsSixEditors()
    {
        QList<TSectType> rows;
        for (int i = 0; i < 10000; ++i) {
            TSectType sect;
            sect.vSectNum = QString::number(i + 1);
            sect.vText = QStringLiteral("Раздел %1").arg(i + 1);
            rows << sect;
        }
        section->AddRows(rows);
        // 10000 added rows plus the four from init.
        QCOMPARE(section->ItemCount(), 10004);
        QCOMPARE(content->findChildren<TVRichEdit *>().size(), 6);
        section->setItemIndex(9999);
        QVERIFY(editor(9999, 2)->isVisible());
        // Row 9999 holds the 9996th added row, since the four init rows come first.
        QCOMPARE(editor(9999, 2)->toPlainText(), QStringLiteral("Раздел 9996"));
        QScrollBar *bar = content->FCB()->verticalScrollBar();
        // The range must exceed 310000 pixels, covering the whole list and not only the rows
        // measured so far.
        QVERIFY(bar->maximum() > 10000 * 31);
        bar->setValue(bar->maximum());
        const int last = content->FCB()->rowAt(content->FCB()->viewport()->height() - 1);
        // At the end of the range the last row, 10003, reaches the viewport's bottom.
        QCOMPARE(last, 10003);
    }

    // Setting and clearing a filter leaves the current row in view rather than the list's top.
    void clearingTheFilterKeepsTheCurrentRowInView()
    {
        for (int i = 0; i < 200; ++i)
            section->Add(0, {}, QStringLiteral("row %1").arg(i), {}, {}, {}, {}, false);
        section->setItemIndex(150);
        section->SetFilter(QStringLiteral("row 150"));
        section->SetFilter(QString());
        // Lets any deferred layout and scrolling happen before the rows in view are read.
        QCoreApplication::processEvents();
        const int first = content->FCB()->rowAt(0);
        const int last = content->FCB()->rowAt(content->FCB()->viewport()->height() - 1);
        QVERIFY2(first <= 150 && 150 <= last, qPrintable(QStringLiteral("rows %1 to %2 shown").arg(first).arg(last)));
    }

    // Rows are measured as they come in view: wherever the list is scrolled to, the rows shown
    // have the height of their wrapped text.
    void rowsInViewHaveTheirMeasuredHeight()
    {
        addWrappingRows(3000);
        // These 20 rows of wide letters end the list.
        addWrappingRows(20, {QStringLiteral("ШЖЩ ")}); // taller than their estimate
        QScrollBar *bar = content->FCB()->verticalScrollBar();
        // The fractions jump back and forth so that each check lands among rows not yet measured.
        for (const double part : {0.0, 0.5, 0.33, 1.0}) {
            bar->setValue(int(bar->maximum() * part));
            compareRowsInViewWithTheirText();
        }
        // At the end the last row is wholly in view, though the rows there were longer than estimated.
        const int last = content->FCB()->rowAt(content->FCB()->viewport()->height() - 1);
        QCOMPARE(last, section->ItemCount() - 1);
        // The last row's bottom is the viewport's last pixel row, with no gap left by estimates.
        QCOMPARE(content->FCB()->rowRect(last).bottom(), content->FCB()->viewport()->height() - 1);
    }

    // The scroll range always spans the rows as laid out, also after a row out of view was
    // measured, and a new width keeps the first row in view at the top.
    void scrollRangeFollowsTheMeasuredRows()
    {
        addWrappingRows(3000);
        addWrappingRows(20, {QStringLiteral("ШЖЩ ")});
        TVContentBox *box = content->FCB();
        QScrollBar *bar = box->verticalScrollBar();
        // The range must equal the laid-out content height minus one viewport.
        const auto rangeMatches = [&] { return bar->maximum() == box->contentHeight() - box->viewport()->height(); };
        const int last = section->ItemCount() - 1;
        for (const bool editMode : {false, true}) {
            section->setEditMode(editMode);
            // In edit mode the last row but one is selected, so each mode measures a different row
            // near the end.
            section->setItemIndex(last - int(editMode));
            QVERIFY(rangeMatches());
        }
        box->ensureRowVisible(last);
        QVERIFY(rangeMatches());
        QCOMPARE(box->rowRect(last).bottom(), box->viewport()->height() - 1);

        bar->setValue(bar->maximum() / 2);
        const int first = box->rowAt(0);
        const int offset = box->rowRect(first).top();
        content->setFixedSize(1000, 600);
        // Waits until the geometry has taken the new width before checking that the same first row
        // keeps the same offset at the top.
        QTRY_COMPARE(box->geometry().listWidth(), box->width());
        QVERIFY(rangeMatches());
        QCOMPARE(box->rowAt(0), first);
        QCOMPARE(box->rowRect(first).top(), offset);
        compareRowsInViewWithTheirText();
    }

    // Scrolling up into rows never shown moves the rows in view by the scrolled distance only.
    void scrollingIntoUnseenRowsDoesNotMoveTheRowsInView()
    {
        addWrappingRows(3000);
        TVContentBox *box = content->FCB();
        QScrollBar *bar = box->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        for (int step = 0; step < 40; ++step) {
            const int row = box->rowAt(box->viewport()->height() / 2);
            const int top = box->rowRect(row).top();
            // A positive delta of 480 is four notches upward, each step into rows not yet shown.
            QWheelEvent wheel(QPointF(10, 10), box->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120 * 4),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box->viewport(), &wheel);
            // The row in the middle moves down by exactly four wheel steps, so rows measured above
            // it do not shift it.
            QCOMPARE(box->rowRect(row).top(), top + 4 * TVContentBox::WheelStep);
        }
        compareRowsInViewWithTheirText();
    }

    void wheelScrollsSixteenPixelsANotch()
    {
        for (int i = 0; i < 40; ++i)
            section->Add(0, {}, QStringLiteral("row"), {}, {}, {}, {}, false);
        QScrollBar *bar = content->FCB()->verticalScrollBar();
        bar->setValue(100);
        // -240 is two notches down; from 100 the bar reaches 132, 16 pixels a notch.
        QWheelEvent wheel(QPointF(10, 10), content->FCB()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(content->FCB()->viewport(), &wheel);
        QCOMPARE(bar->value(), 132);
    }
};

// The moc include is needed because TVContentTest declares Q_OBJECT in this .cpp.
QTEST_MAIN(TVContentTest)
#include "tvcontenttest.moc"
