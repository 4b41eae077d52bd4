/*
 * Runs tasks on a worker thread while the caller's thread waits in 15 ms slices, optionally
 * handling Qt events between them. run posts a shared Job to the Worker's queue; loop runs it,
 * stores any exception and sets done under the worker's mutex, and waitDone wakes on finished. A
 * job past its limit triggers the interrupt hook and a grace wait; if it is still not done, the
 * worker is told to quit, its thread is detached and counted, and a fresh Worker takes over. Job
 * and Worker are held by shared_ptr so a detached thread keeps them alive.
 */
#include "unocaller.h"

#include "services/officesuite.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QScopedValueRollback>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// After the interrupt, how long a call may take to come back before its thread is left.
constexpr int InterruptGrace = 3000;

// Process-wide and atomic, since any caller may read it; it only grows.
std::atomic<int> leftBehind{0};

struct Job
{
    std::function<void()> task;
    std::exception_ptr error;
    bool done = false;
};

}

struct UnoCaller::Worker
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::shared_ptr<Job>> jobs;
    bool quit = false;
    std::thread thread;

    // The thread holds its own shared_ptr to the Worker, so a detached worker outlives the
    // UnoCaller that started it.
    static void loop(const std::shared_ptr<Worker> &self)
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(self->mutex);
                self->wake.wait(lock, [&] { return self->quit || !self->jobs.empty(); });
                // Returns only once the queue is empty, so finish still runs queued jobs; run
                // clears the queue before leaving a worker behind.
                if (self->jobs.empty())
                    return;
                job = self->jobs.front();
                self->jobs.pop_front();
            }
            try {
                job->task();
            } catch (...) {
                job->error = std::current_exception();
            }
            // done is set under the mutex so waitDone's predicate cannot miss the notification.
            std::lock_guard lock(self->mutex);
            job->done = true;
            self->finished.notify_all();
        }
    }

    static std::shared_ptr<Worker> start()
    {
        auto worker = std::make_shared<Worker>();
        worker->thread = std::thread(&Worker::loop, worker);
        return worker;
    }

    void post(const std::shared_ptr<Job> &job)
    {
        std::lock_guard lock(mutex);
        jobs.push_back(job);
        wake.notify_one();
    }

    // Blocks for at most the slice, waking as soon as the job is done.
    bool waitDone(const std::shared_ptr<Job> &job, std::chrono::milliseconds slice)
    {
        std::unique_lock lock(mutex);
        return finished.wait_for(lock, slice, [&job] { return job->done; });
    }

    void finish()
    {
        {
            std::lock_guard lock(mutex);
            quit = true;
            wake.notify_one();
        }
        // Blocks until the current task returns, so the destructor waits for a running task.
        thread.join();
    }
};

UnoCaller::UnoCaller() : m_worker(Worker::start()) {}

UnoCaller::~UnoCaller()
{
    m_worker->finish();
}

namespace {

// Waits for the job in slices short enough to keep the window painted and its Cancel
// working; false when the deadline came first.
bool awaitJob(const std::function<bool(std::chrono::milliseconds)> &waitDone, QDeadlineTimer deadline,
              UnoCaller::Waiting waiting)
{
    constexpr std::chrono::milliseconds Slice(15);
    // The deadline is checked only after a failed slice, so a job done in the last slice still
    // succeeds; each event pass is capped at 5 ms.
    while (!waitDone(Slice)) {
        if (deadline.hasExpired())
            return false;
        if (waiting == UnoCaller::Waiting::KeepingWindowPainted && QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}

int UnoCaller::threadsLeftBehind()
{
    return leftBehind.load();
}

void UnoCaller::run(const std::function<void()> &task, int limitMilliseconds, Waiting waiting)
{
    // Events handled during the wait may call run again; QScopedValueRollback clears the flag on
    // every exit, throws included.
    if (m_waiting)
        throw OfficeCallError("the office is busy with another request of the editor");
    const QScopedValueRollback<bool> busy(m_waiting, true);
    auto job = std::make_shared<Job>();
    job->task = task;
    // A local copy, because m_worker may be replaced below while this job's worker is still waited
    // on.
    std::shared_ptr<Worker> worker = m_worker;
    worker->post(job);
    const auto done = [&](std::chrono::milliseconds slice) { return worker->waitDone(job, slice); };
    if (!awaitJob(done, QDeadlineTimer(limitMilliseconds), waiting)) {
        if (m_interrupt)
            m_interrupt();
        // A 10000 ms limit thus waits up to about 13 s before the thread is given up.
        if (!awaitJob(done, QDeadlineTimer(InterruptGrace), waiting)) {
            // The thread is stuck in the office: it is left to finish on its own.
            {
                std::lock_guard lock(worker->mutex);
                worker->quit = true;
                worker->jobs.clear();
            }
            if (worker->thread.joinable()) {
                worker->thread.detach();
                ++leftBehind;
            }
            m_worker = Worker::start();
            if (m_abandoned)
                m_abandoned();
        }
        throw OfficeCallError("the office did not answer in time");
    }
    if (job->error)
        std::rethrow_exception(job->error);
}
