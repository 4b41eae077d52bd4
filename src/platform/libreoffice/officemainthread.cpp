#include "officemainthread.h"

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/implbase2.hxx>
#include <rtl/ref.hxx>

#include <condition_variable>
#include <exception>
#include <mutex>

namespace officemainthread {

namespace {

class Callback : public cppu::WeakImplHelper2<awt::XCallback, lang::XEventListener>
{
public:
    explicit Callback(std::function<void()> task) : m_task(std::move(task)) {}

    void SAL_CALL notify(const uno::Any &) override
    {
        std::exception_ptr error;
        try {
            m_task();
        } catch (...) {
            error = std::current_exception();
        }
        finish(error);
    }

    void SAL_CALL disposing(const lang::EventObject &) override
    {
        finish(std::make_exception_ptr(uno::RuntimeException(rtl::OUString("the office's connection ended"))));
    }

    void wait()
    {
        std::unique_lock lock(m_guard);
        m_finished.wait(lock, [this] { return m_done; });
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    void finish(std::exception_ptr error)
    {
        {
            std::lock_guard lock(m_guard);
            if (m_done)
                return;
            m_done = true;
            m_error = error;
        }
        m_finished.notify_all();
    }

    std::function<void()> m_task;
    std::mutex m_guard;
    std::condition_variable m_finished;
    bool m_done = false;
    std::exception_ptr m_error;
};

}

void run(const Reference<uno::XComponentContext> &remote, const Reference<lang::XComponent> &bridge, const std::function<void()> &task)
{
    const rtl::Reference<Callback> own(new Callback(task));
    const Reference<awt::XCallback> callback(own.get());
    const Reference<lang::XEventListener> listener(own.get());
    if (bridge.is())
        bridge->addEventListener(listener);
    try {
        awt::AsyncCallback::create(remote)->addCallback(callback, uno::Any());
        own->wait();
    } catch (...) {
        if (bridge.is())
            bridge->removeEventListener(listener);
        throw;
    }
    if (bridge.is())
        bridge->removeEventListener(listener);
}

}
