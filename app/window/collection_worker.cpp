#include "window/collection_worker.h"

#include <chrono>
#include <climits>
#include <exception>
#include <memory>
#include <utility>

#include "collect/progress_pacer.h"
#include "startup/time_zone.h"

namespace logger {

namespace {

// The panel of a run on the worker's thread: every text becomes a signal.
class SignalPanel final : public TextPanel {
  public:
    explicit SignalPanel(CollectionWorker& worker) : worker_(worker) {}
    void setPlainText(const std::string& text) override { emit worker_.replaced(text); }
    void append(const std::string& text) override { emit worker_.appended(text); }

  private:
    CollectionWorker& worker_;
};

// Progress as signals, a few a second at most beyond one per percent, so that thousands of
// fast jobs do not flood the window's event queue.
class SignalObserver final : public RunObserver {
  public:
    SignalObserver(CollectionWorker& worker, const std::atomic<bool>& stop)
        : worker_(worker), stop_(stop) {}
    void job_started(std::size_t job, std::size_t jobs) override {
        if (pacer_.due(job, jobs))
            emit worker_.job_started(clamped(job), clamped(jobs));
    }
    void writing_started(WritingStep step) override {
        emit worker_.writing_started(writing_text(step));
    }
    bool stop_requested() override { return stop_.load(std::memory_order_relaxed); }

  private:
    static int clamped(std::size_t count) {
        return count > INT_MAX ? INT_MAX : static_cast<int>(count);
    }
    CollectionWorker& worker_;
    const std::atomic<bool>& stop_;
    ProgressPacer pacer_{std::chrono::milliseconds(100)};
};

} // namespace

CollectionWorker::CollectionWorker(RecordList& log, RunFolders folders)
    : log_(log), folders_(std::move(folders)) {}

void CollectionWorker::run() {
    SignalPanel panel(*this);
    SignalObserver observer(*this, stop_);
    // Qt is not exception-safe: nothing may leave a slot.
    try {
        const RunResults results =
            logic(folders_, log_, panel, observer, {.started_at = local_calendar_now()});
        if (results.stopped)
            emit stopped();
        else
            emit completed(results, std::make_shared<const RecordList>(std::exchange(log_, {})));
    } catch (const std::exception& e) {
        emit failed(e.what());
    } catch (...) {
        emit failed("the collection failed for an unknown reason");
    }
}

} // namespace logger
