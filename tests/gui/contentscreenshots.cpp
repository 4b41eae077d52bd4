// Writes pictures of the three list pages in edit and view mode, for looking at the layout:
//   QT_QPA_PLATFORM=offscreen content_screenshots DIR
#include "testhost.h"

#include "contentview/tvcontent.h"
#include "contentview/tvcontentbox.h"
#include "content/tvsection.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

namespace {

// Inserts four numbered sections after row 13 and edits them at row 14; going from the last
// section to the first, each insert pushes the ones added earlier down, so rows 14 to 17 end up as
// sections 1 to 4.
void fillMain(TVSection *main)
{
    // A few ordinary rows between the service rows, as a compiler would add them.
    main->setItemIndex(13);
    const QStringList sections = {QStringLiteral("Геологическое строение района"),
                                  QStringLiteral("Стратиграфия"), QStringLiteral("Тектоника"),
                                  QStringLiteral("Полезные ископаемые района работ и перспективы их освоения с "
                                                 "учетом данных бурения")};
    for (int i = sections.size() - 1; i >= 0; --i) {
        main->AddAfter();
        main->setItemIndex(14);
        main->RichEditChange(14, TVSection::SectNum, QStringLiteral("%1").arg(i + 1));
        main->RichEditChange(14, TVSection::Text, sections.at(i));
        // Page numbers come out as 10, 17, 24 and 31, and addresses as 1200, 2400, 3600 and 4800.
        main->RichEditChange(14, TVSection::PageNum, QString::number(10 + 7 * i));
        main->RichEditChange(14, TVSection::FilePath, QStringLiteral("Текст/Книга 1.docx"));
        main->RichEditChange(14, TVSection::FilePage, QString::number(10 + 7 * i));
        main->RichEditChange(14, TVSection::Address, QString::number(1200 * (i + 1)));
        // The first section sits at indent 0 and the other three at indent 1.
        main->setItemIndent(i == 0 ? 0 : 1);
        main->setItemIndex(13);
    }
    main->RichEditChange(0, TVSection::FilePath, QStringLiteral("Текст/Титул.docx"));
    // Leaves row 15, the second section, current.
    main->setItemIndex(15);
}

void fillList(TVSection *list, const QString &word, const QString &file)
{
    // Twelve rows with page numbers 21 to 32; rows 3, 6, 9 and 12 get no file because i % 3 is 0
    // there.
    for (int i = 1; i <= 12; ++i)
        list->Add(0, QString::number(i), QStringLiteral("%1 %2. %3").arg(word).arg(i).arg(QStringLiteral("Разрез по линии скважин")),
                  QString::number(20 + i), i % 3 ? file : QString(), QString::number(i), {}, false);
    list->setItemIndex(2);
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The first argument names the output directory, or the temp path's content-shots when none is
    // given; mkpath creates missing parents.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + QStringLiteral("/content-shots");
    QDir().mkpath(dir);
    TestHost host;
    host.fileKnown = true;
    host.addServiceRows();
    fillMain(host.page(0)->Section());
    fillList(host.page(1)->Section(), QStringLiteral("Рисунок"), QStringLiteral("Графика/рис.tif"));
    fillList(host.page(2)->Section(), QStringLiteral("Таблица"), QStringLiteral("Таблицы/табл.xlsx"));
    host.show();
    const char *names[] = {"main", "ill", "tabl"};
    for (int i = 0; i < 3; ++i) {
        // The tab index runs two ahead of the page index, so pages 0 to 2 are tabs 2 to 4.
        host.setActiveTab(2 + i);
        SectionPage *page = host.page(i);
        page->OnContentRequest(page->Section()->GetListPrefix() + QStringLiteral("_SECTION_CLICK"));
        // Scrolls so that two rows past the current one are visible.
        page->Content()->FCB()->ensureRowVisible(page->Section()->ItemIndex() + 2);
        // Lets pending layout and paint events run, so grab captures the finished page.
        app.processEvents();
        host.grab().save(QStringLiteral("%1/%2-edit.png").arg(dir, QLatin1String(names[i])));
        // Toggles edit mode between the two pictures of each page, so one shot is taken in edit
        // mode and one in view mode.
        page->PressEditModeButton();
        app.processEvents();
        host.grab().save(QStringLiteral("%1/%2-view.png").arg(dir, QLatin1String(names[i])));
    }
    qInfo("screenshots in %s", qPrintable(dir));
    // Returns without entering the event loop once all six pictures are written.
    return 0;
}
