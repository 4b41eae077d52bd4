/*
 * Builds a widget whose QTabWidget has two empty tabs, then the main, illustrations and tables
 * list pages at tabs 2 to 4, each bound to sections[i]. Every page reports into the same state:
 * events, the saved flag, fileKnown, undoRecord and capture. activePage maps the current tab back
 * to a page, and both the capture controller and undo go through it, so on the first two tabs
 * neither has a page to act on.
 */
#include "testhost.h"

#include "content/sectionundo.h"
#include "contentview/tvcontent.h"
#include "content/tvsection.h"
#include "model/servicecatalogue.h"

#include <QTabWidget>
#include <QVBoxLayout>

TestHost::TestHost()
    : capture(hook, this, messages)
{
    resize(844, 684);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("spcMain"));
    tabs->addTab(new QWidget, QStringLiteral("Технологические сведения"));
    tabs->addTab(new QWidget, QStringLiteral("Метаданные"));
    const SectionPage::ListKind kinds[] = {SectionPage::ListKind::Main, SectionPage::ListKind::Illustrations,
                                           SectionPage::ListKind::Tables};
    const QString captions[] = {QStringLiteral("Сводное содержание"), QStringLiteral("Список иллюстраций"),
                                QStringLiteral("Список таблиц")};
    for (int i = 0; i < 3; ++i) {
        auto *page = new SectionPage(kinds[i], sections[i]);
        page->setEventListener([this](const QString &text) { events << text; });
        page->setChangedCallback([this] { saved = false; });
        page->setFileKnown([this] { return fileKnown; });
        page->setUndoRecord(&undoRecord);
        page->setCaptureController(&capture);
        tabs->addTab(page, captions[i]);
        m_pages[i] = page;
    }
    // Asked on each use rather than stored, so the capture follows whichever tab is shown.
    capture.setActiveButtons([this]() -> CaptureButtons * { return activePage(); });
    capture.setAllButtons({m_pages[0], m_pages[1], m_pages[2]});
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] { capture.StopOnPageChange(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    // Set after the currentChanged connection, so this first switch already calls
    // StopOnPageChange.
    tabs->setCurrentIndex(2);
}

TestHost::~TestHost()
{
    // Left to QWidget, the pages would be deleted only after the members, sections included, are
    // destroyed.
    delete tabs; // the pages show the sections, which go after them
}

SectionPage *TestHost::activePage() const
{
    // Tab 4 gives index 2, the tables page; tab 1 gives -1 and so null.
    const int index = tabs->currentIndex() - 2;
    return index >= 0 && index < 3 ? m_pages[index] : nullptr;
}

void TestHost::setActiveTab(int index)
{
    tabs->setCurrentIndex(index);
}

void TestHost::addServiceRows()
{
    TVSection *main = m_pages[0]->Section();
    for (const ServiceSection &service : ServiceCatalogue())
        main->Add(service.heading ? -1 : 0, {}, service.caption, {}, {}, {}, {}, true);
}

void TestHost::undo()
{
    if (SectionPage *page = activePage())
        undoRecord.takeBack<SectionUndo>(*page->Section());
}
