/*
 * Drives one collection run at a time from the window's thread, while a CollectionWorker does the
 * work on its own thread. logic clears the last results and queues the worker's run; the worker's
 * signals then come back through the event loop to the panel, the progress bar and the history.
 * completed, failed and stopped all lead to run_ended, the one place that frees the window for the
 * next run or carries out an exit asked for meanwhile. running_ and exit_requested_ are touched
 * only on the window's side; the worker is told to end through request_stop.
 */
#include "window/run_controller.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <exception>
#include <utility>

#include "results/job_filter.h"
#include "results/view_export.h"

#include "window/collection_worker.h"
#include "window/event_loop.h"
#include "window/export_dialog.h"
#include "window/job_history.h"
#include "window/results_view.h"

namespace logger {

// folders_ is declared before worker_ and so is copied from `folders` before the worker's argument
// moves it away. Swapping the two members would leave folders_ with moved-from paths.
RunController::RunController(const RunWidgets& widgets, RecordList& log, RunFolders folders,
                             QObject* parent)
    : QObject(parent), widgets_(widgets), panel_(*widgets.textBrowser), folders_(folders),
      worker_(new CollectionWorker(log, std::move(folders))) {
    setObjectName("collectionRun");
    choose_export_path_ = [this](const std::string& proposed) {
        return ask_export_path(widgets_.saveViewButton->window(), proposed);
    };
    thread_.setObjectName("collection");
    worker_->moveToThread(&thread_);
    // The worker has no parent, as an object with one cannot be moved to another thread; this
    // connection is what deletes it.
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);

    // The worker's signals come from its thread, so each of these is queued: the panel gets
    // the texts here, in the order the run produced them.
    connect(worker_, &CollectionWorker::replaced, this,
            [this](const std::string& text) { panel_.setPlainText(text); });
    connect(worker_, &CollectionWorker::appended, this,
            [this](const std::string& text) { panel_.append(text); });
    connect(worker_, &CollectionWorker::job_started, this, &RunController::job_started);
    connect(worker_, &CollectionWorker::writing_started, this, &RunController::writing_started);
    connect(worker_, &CollectionWorker::completed, this, &RunController::completed);
    connect(worker_, &CollectionWorker::failed, this, &RunController::failed);
    connect(worker_, &CollectionWorker::stopped, this, &RunController::run_ended);
    thread_.start();
}

RunController::~RunController() {
    stop_thread();
}

void RunController::logic() {
    if (running_ || exit_requested_)
        return;
    running_ = true;
    // A disabled button hands the focus on to the next one, Exit: a second press of Space to
    // collect again would end the program.
    if (widgets_.pushButton->window()->focusWidget() == widgets_.pushButton)
        widgets_.textBrowser->setFocus(Qt::OtherFocusReason);
    widgets_.pushButton->setEnabled(false);
    // A range of 0 to 1 at value 0 shows an empty bar; a range of 0 to 0 would make Qt show a busy
    // indicator.
    widgets_.progressBar->setRange(0, 1);
    widgets_.progressBar->setValue(0);
    widgets_.progressBar->setFormat("listing job logs");
    // The previous run's results go, so that a failed run shows none of them.
    workbook_.clear();
    widgets_.openWorkbookButton->setEnabled(false);
    widgets_.saveViewButton->setEnabled(false);
    widgets_.resultsView->show_note({});
    widgets_.history->clear();
    widgets_.resultsView->show_sentence("Collecting the print logs; the results show here when the "
                                        "run ends.");
    // Queued, so that run is executed by the worker's thread; a direct call would run it here and
    // freeze the window.
    QMetaObject::invokeMethod(worker_, &CollectionWorker::run, Qt::QueuedConnection);
}

void RunController::finish() {
    // Set before anything else: from here on logic starts no run, and job_started leaves
    // "stopping" on the bar. During a run the rest of the exit is left to run_ended.
    exit_requested_ = true;
    if (!running_) {
        stop_thread();
        logger::finish();
        return;
    }
    worker_->request_stop();
    widgets_.progressBar->setFormat("stopping");
}

void RunController::open_output_folder() {
    widgets_.resultsView->open_in_desktop(folders_.output);
}

void RunController::open_workbook() {
    if (!workbook_.empty())
        widgets_.resultsView->open_in_desktop(workbook_);
}

void RunController::save_view() {
    // jobs_ starts as an empty list rather than null, so this test also holds before the first
    // run.
    if (running_ || jobs_->empty())
        return;
    const std::string path = choose_export_path_(export_file_name(widgets_.history->filter()));
    if (path.empty())
        return;
    try {
        const std::size_t saved = widgets_.history->export_shown(path, folders_.output);
        widgets_.resultsView->show_note(QString::fromStdString(
            "Saved " + count_text(saved) + (saved == 1 ? " job to " : " jobs to ") + path));
    } catch (const std::exception& e) {
        widgets_.resultsView->show_note(QString::fromStdString(e.what()));
    }
}

void RunController::set_export_path_chooser(std::function<std::string(const std::string&)> choose) {
    choose_export_path_ = std::move(choose);
}

bool RunController::eventFilter(QObject* watched, QEvent* event) {
    // Closed during a run, the window stays until the run has stopped, then the program ends.
    if (event->type() == QEvent::Close && running_) {
        event->ignore();
        finish();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void RunController::job_started(int job, int jobs) {
    // At least 1 for the same reason as in logic: a run without jobs would otherwise turn the bar
    // into a busy indicator. Job 3 of 12 sets the bar to 3 in a range of 0 to 12.
    widgets_.progressBar->setRange(0, std::max(jobs, 1));
    widgets_.progressBar->setValue(job);
    if (!exit_requested_)
        widgets_.progressBar->setFormat(QString::fromStdString(
            job_text(static_cast<std::size_t>(job), static_cast<std::size_t>(jobs))));
}

void RunController::writing_started(const std::string& step) {
    widgets_.progressBar->setValue(widgets_.progressBar->maximum());
    widgets_.progressBar->setFormat(QString::fromStdString(step));
}

void RunController::completed(const RunResults& results, std::shared_ptr<const RecordList> jobs) {
    // Kept before the history is shown the run, so that jobs() already gives the new list to
    // whatever show_run sets off. The list is shared with the history, not copied, and is const
    // for both.
    jobs_ = std::move(jobs);
    for (const std::string& line : summary_lines(results))
        panel_.append(line);
    widgets_.history->show_run(results, jobs_);
    widgets_.progressBar->setFormat("done");
    widgets_.pushButton_3->setEnabled(true);
    workbook_ = results.workbook;
    widgets_.openWorkbookButton->setEnabled(!workbook_.empty());
    widgets_.saveViewButton->setEnabled(!jobs_->empty());
    // Last, because it may end the event loop when an exit is waiting.
    run_ended();
}

void RunController::failed(const std::string& message) {
    panel_.append("Error: " + message);
    widgets_.resultsView->show_sentence(
        "The run failed, so it has no results; the panel says why.");
    widgets_.progressBar->setFormat("failed");
    run_ended();
}

void RunController::run_ended() {
    running_ = false;
    // Enabled before the focus is set below, since a disabled button cannot take it.
    widgets_.pushButton->setEnabled(true);
    // Back where it was before the run, unless the operator has moved it meanwhile.
    QWidget* focus = widgets_.pushButton->window()->focusWidget();
    if (focus == nullptr || focus == widgets_.textBrowser)
        widgets_.pushButton->setFocus(Qt::OtherFocusReason);
    if (exit_requested_) {
        stop_thread();
        logger::finish();
    }
}

void RunController::stop_thread() {
    // The destructor comes here again after finish or run_ended has already stopped the thread;
    // worker_ is null by then and must not be used.
    if (!thread_.isRunning())
        return;
    // quit only ends the thread's event loop, which goes on once a run has returned. Asking the
    // run to stop first keeps wait, which blocks the window, from lasting the whole run.
    worker_->request_stop();
    thread_.quit();
    thread_.wait();
    worker_ = nullptr; // deleted as its thread ended
}

} // namespace logger
