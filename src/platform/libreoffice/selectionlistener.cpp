/*
 * Turns selection changes and focus in the office's text and spreadsheet views into reports that
 * carry a small document number. attach registers with the bridge and the global event
 * broadcaster, then watches the controllers of documents already open. Views made later arrive
 * through OnViewCreated, and views or documents leave through OnViewClosed, OnUnload or disposing.
 * m_watched is shared between the bridge's threads and the office thread under m_mutex; listeners
 * are added and removed after the lock is released. detach removes the listeners where the office
 * still answers, then forget clears the state without calling the office.
 */
#include "selectionlistener.h"

#include <com/sun/star/frame/XController2.hpp>
#include <com/sun/star/frame/XModel2.hpp>
#include <com/sun/star/frame/theGlobalEventBroadcaster.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>


namespace {

// Compares every field of both the Writer and the Calc part whatever the kind, so two places match
// only if the unused part is equal too.
bool samePlace(const DocumentSelection &a, const DocumentSelection &b)
{
    return a.kind == b.kind && a.path == b.path && a.writer.start == b.writer.start && a.writer.end == b.writer.end
        && a.writer.page == b.writer.page && a.calc.bookName == b.calc.bookName && a.calc.sheet == b.calc.sheet
        && a.calc.address == b.calc.address;
}

// Text documents and spreadsheets are captured; drawings, forms and the start centre are not.
bool captured(const Reference<frame::XModel> &model)
{
    // UNO_QUERY gives an empty reference for a null model or one without XServiceInfo, so such a
    // model is not captured.
    Reference<lang::XServiceInfo> info(model, UNO_QUERY);
    return info.is()
        && (info->supportsService(rtl::OUString("com.sun.star.text.TextDocument"))
            || info->supportsService(rtl::OUString("com.sun.star.sheet.SpreadsheetDocument")));
}

}

// forget first clears whatever an earlier attach left, without calling the office.
void SelectionListener::attach(const Reference<uno::XComponentContext> &remote, const Reference<frame::XDesktop2> &desktop,
                               const Reference<lang::XComponent> &bridge)
{
    forget();
    // The bridge goes when the office ends: the watch is detached then.
    bridge->addEventListener(static_cast<view::XSelectionChangeListener *>(this));
    Reference<document::XDocumentEventBroadcaster> broadcaster(frame::theGlobalEventBroadcaster::get(remote), UNO_QUERY_THROW);
    broadcaster->addDocumentEventListener(this);
    // The keys are taken here so that disposing can tell the bridge and broadcaster by pointer
    // under the lock, without querying the office.
    const Reference<uno::XInterface> bridgeKey(bridge, UNO_QUERY);
    const Reference<uno::XInterface> broadcasterKey(broadcaster, UNO_QUERY);
    {
        std::lock_guard lock(m_mutex);
        m_bridge = bridge;
        m_broadcaster = broadcaster;
        m_bridgeKey = bridgeKey;
        m_broadcasterKey = broadcasterKey;
    }
    // Views made from now on are reported; those open already are looked up.
    Reference<container::XEnumeration> documents = desktop->getComponents()->createEnumeration();
    while (documents->hasMoreElements()) {
        // Each document has its own try, so one closed during the enumeration skips only itself.
        try {
            Reference<frame::XModel2> model(documents->nextElement(), UNO_QUERY);
            if (!model.is())
                continue;
            Reference<container::XEnumeration> controllers = model->getControllers();
            while (controllers->hasMoreElements())
                watch(Reference<frame::XController>(controllers->nextElement(), UNO_QUERY));
        } catch (const uno::RuntimeException &) {
            // Closed while it was looked at.
        }
    }
    // Set only after every open view was looked up; an exception from the enumeration itself
    // leaves it false.
    m_attached = true;
}

void SelectionListener::watch(const Reference<frame::XController> &controller)
{
    if (!controller.is())
        return;
    Reference<frame::XModel> model = controller->getModel();
    Reference<view::XSelectionSupplier> supplier(controller, UNO_QUERY);
    // Views without a selection supplier, and documents that are neither text nor spreadsheet, are
    // never watched.
    if (!supplier.is() || !captured(model))
        return;
    const Reference<uno::XInterface> key(controller, UNO_QUERY);
    const Reference<uno::XInterface> modelKey(model, UNO_QUERY);
    {
        std::lock_guard lock(m_mutex);
        quint64 document = 0;
        // A controller already watched returns without adding a second listener. Views of one
        // model share its number: the first view of document A gets 1, a second view of A also 1,
        // the first view of B gets 2.
        for (const Watched &each : m_watched) {
            if (each.controller.get() == key.get())
                return;
            if (each.modelKey.get() == modelKey.get())
                document = each.document;
        }
        // Numbers start at 1 because of the pre-increment, which leaves 0 free to mean "not
        // watched" in documentOfModel and documentOf.
        m_watched.push_back({key, model, modelKey, document != 0 ? document : ++m_lastDocument});
    }
    supplier->addSelectionChangeListener(this);
}

void SelectionListener::forget()
{
    std::vector<Watched> watched;
    Reference<document::XDocumentEventBroadcaster> broadcaster;
    Reference<lang::XComponent> bridge;
    Reference<uno::XInterface> keys[2];
    {
        std::lock_guard lock(m_mutex);
        // Everything is moved into locals, so the references are released when they go out of
        // scope after the lock is gone.
        watched.swap(m_watched);
        m_ownPlaces.clear();
        broadcaster = std::move(m_broadcaster);
        bridge = std::move(m_bridge);
        keys[0] = std::move(m_broadcasterKey);
        keys[1] = std::move(m_bridgeKey);
        m_attached = false;
    }
    // Released here, outside the lock: a release may reach the office.
}

void SelectionListener::detach()
{
    std::vector<Watched> watched;
    Reference<document::XDocumentEventBroadcaster> broadcaster;
    Reference<lang::XComponent> bridge;
    {
        std::lock_guard lock(m_mutex);
        // Copied, not moved: m_watched stays filled while the office is called, until forget at
        // the end clears it.
        watched = m_watched;
        broadcaster = m_broadcaster;
        bridge = m_bridge;
    }
    // Swallows any uno::Exception so each removal is tried even when an earlier one failed.
    const auto quietly = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const uno::Exception &) {
            // The view or the office is gone already.
        }
    };
    for (const Watched &each : watched) {
        quietly([&] {
            Reference<view::XSelectionSupplier> supplier(each.controller, UNO_QUERY);
            if (supplier.is())
                supplier->removeSelectionChangeListener(this);
        });
    }
    if (broadcaster.is())
        quietly([&] { broadcaster->removeDocumentEventListener(this); });
    if (bridge.is())
        quietly([&] { bridge->removeEventListener(static_cast<view::XSelectionChangeListener *>(this)); });
    forget();
}

Reference<frame::XModel> SelectionListener::model(quint64 document)
{
    std::lock_guard lock(m_mutex);
    // Several entries can carry one number, but they share the same model, so the first match
    // serves.
    for (const Watched &each : m_watched) {
        if (each.document == document)
            return each.model;
    }
    throw OfficeCallError("the document is closed");
}

void SelectionListener::rememberOwnPlace(const Reference<frame::XModel> &model, const DocumentSelection &place)
{
    const Reference<uno::XInterface> key(model, UNO_QUERY);
    // documentOfModel takes m_mutex itself; the lock is taken only after it returns, as std::mutex
    // is not recursive. A model not watched gives 0 and nothing is remembered.
    if (const quint64 document = documentOfModel(key.get())) {
        std::lock_guard lock(m_mutex);
        m_ownPlaces[document] = place;
    }
}

bool SelectionListener::isOwnPlace(quint64 document, const DocumentSelection &place)
{
    std::lock_guard lock(m_mutex);
    // A matching place stays remembered, so repeated reports of it keep being ignored; the first
    // different place erases it. If an own call left cell $B$2, each $B$2 report returns true; a
    // $C$3 report returns false and erases, so a later $B$2 counts as the user's.
    const auto own = m_ownPlaces.find(document);
    if (own == m_ownPlaces.end())
        return false;
    if (samePlace(own->second, place))
        return true;
    m_ownPlaces.erase(own);
    return false;
}

quint64 SelectionListener::documentOfModel(const uno::XInterface *model)
{
    std::lock_guard lock(m_mutex);
    for (const Watched &each : m_watched) {
        if (each.modelKey.get() == model)
            return each.document;
    }
    return 0;
}

quint64 SelectionListener::documentOf(const Reference<uno::XInterface> &source)
{
    {
        std::lock_guard lock(m_mutex);
        // Exact controller match first; the fallback below asks the office for the model, outside
        // the lock.
        for (const Watched &each : m_watched) {
            if (each.controller.get() == source.get())
                return each.document;
        }
    }
    // A part of a view may report for it (a spreadsheet's pane): known by its view's document.
    Reference<frame::XController> controller(source, UNO_QUERY);
    Reference<frame::XModel> model = controller.is() ? controller->getModel() : Reference<frame::XModel>();
    const Reference<uno::XInterface> modelKey(model, UNO_QUERY);
    const quint64 document = modelKey.is() ? documentOfModel(modelKey.get()) : 0;
    if (document != 0) {
        std::lock_guard lock(m_mutex);
        // The source is added as its own entry, so its next report is found by the first loop
        // without calling the office.
        m_watched.push_back({source, model, modelKey, document});
    }
    return document;
}

void SelectionListener::drop(const uno::XInterface *source)
{
    std::vector<Watched> dropped; // released outside the lock
    {
        std::lock_guard lock(m_mutex);
        for (auto each = m_watched.begin(); each != m_watched.end();) {
            // Matching the model key as well lets OnUnload with a model remove every view of that
            // document, while OnViewClosed removes one view.
            if (each->controller.get() == source || each->modelKey.get() == source) {
                dropped.push_back(*each);
                each = m_watched.erase(each);
            } else {
                ++each;
            }
        }
    }
}

void SelectionListener::selectionChanged(const lang::EventObject &event)
{
    // Reports during an own call are dropped entirely, not deferred.
    if (m_ownCalls > 0)
        return;
    try {
        // documentOf may call the office, hence the RuntimeException catch.
        if (const quint64 document = documentOf(event.Source))
            m_report(Kind::Selection, document);
    } catch (const uno::RuntimeException &) {
        // The view closed meanwhile.
    }
}

void SelectionListener::documentEventOccured(const document::DocumentEvent &event)
{
    try {
        if (event.EventName == "OnViewCreated") {
            watch(Reference<frame::XController>(event.ViewController, UNO_QUERY));
        } else if (event.EventName == "OnFocus") {
            // Focus is reported only for watched models; 0 suppresses it.
            if (const quint64 document = documentOfModel(event.Source.get()))
                m_report(Kind::Focus, document);
        } else if (event.EventName == "OnViewClosed") {
            drop(Reference<uno::XInterface>(event.ViewController, UNO_QUERY).get());
        } else if (event.EventName == "OnUnload") {
            drop(event.Source.get());
        }
    } catch (const uno::RuntimeException &) {
        // The document closed meanwhile.
    }
}

void SelectionListener::disposing(const lang::EventObject &event)
{
    Reference<uno::XInterface> source;
    try {
        // Queried to XInterface for pointer comparison; if the query fails, the raw source is
        // compared instead.
        source.set(event.Source, UNO_QUERY);
    } catch (const uno::RuntimeException &) {
        source = event.Source;
    }
    bool whole = false;
    {
        std::lock_guard lock(m_mutex);
        // Disposal of the bridge or the broadcaster ends the whole watch; any other source is one
        // view or document.
        whole = source.get() == m_bridgeKey.get() || source.get() == m_broadcasterKey.get();
    }
    // The office is going: nothing is watched until it is reached again.
    if (whole)
        forget();
    else
        drop(source.get());
}
