#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <string>

#include "collect/collection_run.h"

namespace logger {

// Runs collections on the thread it has been moved to. Everything a run shows leaves it as a
// signal, in the order the run produced it, so that a receiver on another thread gets the
// panel's texts queued and in order.
class CollectionWorker final : public QObject {
    Q_OBJECT

  public:
    CollectionWorker(RecordList& log, RunFolders folders);

    // Asks a run under way, or the next one, to stop at its next job boundary. Any thread.
    void request_stop() { stop_ = true; }

  public slots:
    // One collection run over the folders into the record list.
    void run();

  signals:
    void replaced(const std::string& text); // the panel's setPlainText
    void appended(const std::string& text); // the panel's append
    // Paced: a fast run tells only some of its jobs.
    void job_started(int job, int jobs);
    void writing_started(const std::string& step);
    // The run's end, exactly one of these three. A completed run's kept jobs are handed over
    // with what it did, typed, as the run made them.
    void completed(const logger::RunResults& results,
                   std::shared_ptr<const logger::RecordList> jobs);
    void failed(const std::string& message);
    void stopped();

  private:
    RecordList& log_;
    const RunFolders folders_;
    std::atomic<bool> stop_{false};
};

} // namespace logger
