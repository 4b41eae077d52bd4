#pragma once

// The UNO side of the office's selection watch. Included by the backend's sources only.
#include "unosupport.h"

#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>
#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/view/XSelectionChangeListener.hpp>
#include <cppuhelper/implbase2.hxx>
#include <rtl/ref.hxx>

#include <atomic>
#include <functional>
#include <map>
#include <vector>

// Listens to the selection of every Writer and Calc view of the office, and to the office's
// document events for the views opened later. The office calls it on the bridge's threads;
// it only hands each report over (Report must not block). Attaching and detaching run on
// the office thread.
class SelectionListener : public cppu::WeakImplHelper2<view::XSelectionChangeListener, document::XDocumentEventListener>
{
public:
    enum class Kind { Selection, Focus };
    using Report = std::function<void(Kind kind, quint64 document)>;

    explicit SelectionListener(Report report) : m_report(std::move(report)) {}

    // Listens to the office behind the bridge: its global events and every open document.
    void attach(const Reference<uno::XComponentContext> &remote, const Reference<frame::XDesktop2> &desktop,
                const Reference<lang::XComponent> &bridge);
    // Stops listening where the office still answers, and lets go of everything.
    void detach();
    // Lets go of everything without calling the office (its bridge is gone).
    void forget();
    bool attached() const { return m_attached; }

    // A watched document by the number its reports carry; OfficeCallError once it is closed.
    Reference<frame::XModel> model(quint64 document);

    // The editor's own calls that move a selection or a window run between these; what
    // the office reports meanwhile is not the user's doing.
    void ownCallStarted() { ++m_ownCalls; }
    void ownCallEnded() { --m_ownCalls; }
    // Writer reports some of those moves only with the user's next event, so the place an
    // own call left a document in is remembered: read there again, it is not the user's.
    // A different place read ends it.
    void rememberOwnPlace(const Reference<frame::XModel> &model, const DocumentSelection &place);
    bool isOwnPlace(quint64 document, const DocumentSelection &place);

    void SAL_CALL selectionChanged(const lang::EventObject &event) override;
    void SAL_CALL documentEventOccured(const document::DocumentEvent &event) override;
    void SAL_CALL disposing(const lang::EventObject &event) override;

private:
    // Objects are told apart by their XInterface, which the bridge gives one pointer per
    // object; the keys are taken once, so that no lookup calls the office.
    struct Watched
    {
        Reference<uno::XInterface> controller; // as the office names it in its reports
        Reference<frame::XModel> model;
        Reference<uno::XInterface> modelKey;
        quint64 document = 0;
    };

    void watch(const Reference<frame::XController> &controller);
    quint64 documentOf(const Reference<uno::XInterface> &source);
    quint64 documentOfModel(const uno::XInterface *model);
    void drop(const uno::XInterface *source);

    Report m_report;
    std::mutex m_mutex; // never held across a call into the office
    std::vector<Watched> m_watched;
    Reference<document::XDocumentEventBroadcaster> m_broadcaster;
    Reference<lang::XComponent> m_bridge;
    Reference<uno::XInterface> m_broadcasterKey;
    Reference<uno::XInterface> m_bridgeKey;
    quint64 m_lastDocument = 0;
    std::atomic<bool> m_attached{false};
    std::atomic<int> m_ownCalls{0};
    std::map<quint64, DocumentSelection> m_ownPlaces;
};
