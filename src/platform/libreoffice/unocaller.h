#pragma once

#include <functional>
#include <memory>

// Runs calls into the office on a thread of its own, so that a hanging office never
// freezes the window: the caller's thread keeps processing its events while it waits,
// and gives up after a time limit. A call past its limit gets `interrupt` (which should
// make the pending call fail, e.g. by disposing the bridge); a call that still does not
// return leaves its thread behind and a new one takes the next calls.
class UnoCaller
{
public:
    UnoCaller();
    ~UnoCaller();
    UnoCaller(const UnoCaller &) = delete;
    UnoCaller &operator=(const UnoCaller &) = delete;

    void setInterrupt(std::function<void()> interrupt) { m_interrupt = std::move(interrupt); }
    // Called when a thread stuck in a call has been left behind.
    void setAbandoned(std::function<void()> abandoned) { m_abandoned = std::move(abandoned); }

    // Runs the task there and returns when it has; rethrows what it threw. Throws
    // OfficeCallError when the limit passes first. A task left behind may still run
    // later: it must hold copies of what it uses, never references to the caller's stack.
    // A call made while another waits (from an event handled meanwhile) is refused with
    // OfficeCallError: the office handles one request of the editor at a time.
    // While the program ends, the wait handles no events: the objects they would reach
    // may be gone already.
    enum class Waiting { KeepingWindowPainted, Quietly };
    void run(const std::function<void()> &task, int limitMilliseconds, Waiting waiting = Waiting::KeepingWindowPainted);

    template<class Result>
    Result call(const std::function<Result()> &task, int limitMilliseconds)
    {
        auto result = std::make_shared<Result>();
        run([result, task] { *result = task(); }, limitMilliseconds);
        return *result;
    }

    // Threads left stuck in the office during this run, in any caller; the process must
    // not unload the office's libraries under them.
    static int threadsLeftBehind();

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
    std::function<void()> m_interrupt;
    std::function<void()> m_abandoned;
    bool m_waiting = false;
};
