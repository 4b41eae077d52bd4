#include "officemainthread.h"

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/implbase2.hxx>
#include <rtl/ref.hxx>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace officemainthread {

namespace {

// How long the office may take to start the task; it drops a request made while its main
// loop does not run (as it starts up or closes), which is then made again each second.
constexpr std::chrono::seconds StartPatience(30);
constexpr std::chrono::seconds AskAgain(1);

class Callback : public cppu::WeakImplHelper2<awt::XCallback, lang::XEventListener>
{
public:
    explicit Callback(std::function<void()> task) : m_task(std::move(task)) {}

    // Runs the task once: a request asked again, or one the caller gave up on, does nothing.
    void SAL_CALL notify(const uno::Any &) override
    {
        {
            std::lock_guard lock(m_guard);
            if (m_state != State::Posted)
                return;
            m_state = State::Running;
        }
        std::exception_ptr error;
        try {
            m_task();
        } catch (...) {
            error = std::current_exception();
        }
        end(error);
    }

    // A task that runs ends by itself: its calls fail once the bridge is gone.
    void SAL_CALL disposing(const lang::EventObject &) override
    {
        endUnstarted(QStringLiteral("the office's connection ended"));
    }

    // Whether the task started (or the wait ended otherwise) within the time.
    bool waitForStart(std::chrono::seconds time)
    {
        std::unique_lock lock(m_guard);
        return m_changed.wait_for(lock, time, [this] { return m_state != State::Posted; });
    }

    void endUnstarted(const QString &why)
    {
        {
            std::lock_guard lock(m_guard);
            if (m_state != State::Posted)
                return;
            m_state = State::Ended;
            m_error = std::make_exception_ptr(uno::RuntimeException(toOUString(why)));
        }
        m_changed.notify_all();
    }

    void waitForEnd()
    {
        std::unique_lock lock(m_guard);
        m_changed.wait(lock, [this] { return m_state == State::Ended; });
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    enum class State { Posted, Running, Ended };

    void end(std::exception_ptr error)
    {
        {
            std::lock_guard lock(m_guard);
            m_state = State::Ended;
            m_error = error;
        }
        m_changed.notify_all();
    }

    std::function<void()> m_task;
    std::mutex m_guard;
    std::condition_variable m_changed;
    State m_state = State::Posted;
    std::exception_ptr m_error;
};

void waitForTheTask(Callback &own, const Reference<awt::XCallback> &callback, const Reference<uno::XComponentContext> &remote)
{
    const Reference<awt::XRequestCallback> requests = awt::AsyncCallback::create(remote);
    const auto deadline = std::chrono::steady_clock::now() + StartPatience;
    for (;;) {
        requests->addCallback(callback, uno::Any());
        if (own.waitForStart(AskAgain))
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            own.endUnstarted(QStringLiteral("the office did not take the call on its main thread"));
            break;
        }
    }
    own.waitForEnd();
}

}

void run(const Reference<uno::XComponentContext> &remote, const Reference<lang::XComponent> &bridge, const std::function<void()> &task)
{
    // A connection given up leaves no office to call.
    if (!remote.is())
        throw uno::RuntimeException(rtl::OUString("no connection to the office"));
    const rtl::Reference<Callback> own(new Callback(task));
    const Reference<awt::XCallback> callback(own.get());
    const Reference<lang::XEventListener> listener(own.get());
    if (bridge.is())
        bridge->addEventListener(listener);
    try {
        waitForTheTask(*own, callback, remote);
    } catch (...) {
        if (bridge.is())
            bridge->removeEventListener(listener);
        throw;
    }
    if (bridge.is())
        bridge->removeEventListener(listener);
}

}
