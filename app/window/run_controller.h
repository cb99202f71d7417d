#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <string>

#include "collect/collection_run.h"
#include "window/window_panel.h"

class QProgressBar;
class QPushButton;
class QTextBrowser;

namespace logger {

class CollectionWorker;
class JobHistory;
class ResultsView;

// The main window's widgets that the runs start from and show themselves in, named as in the
// form.
struct RunWidgets {
    QPushButton* pushButton;         // starts a run; disabled during one
    QPushButton* pushButton_3;       // opens the output folder
    QPushButton* openWorkbookButton; // opens the last run's statistics workbook
    QPushButton* saveViewButton;     // saves the jobs shown; enabled once a run has some
    QProgressBar* progressBar;
    QTextBrowser* textBrowser; // the text panel
    ResultsView* resultsView;
    JobHistory* history; // shows the last run's jobs
};

// The window's side of the collection runs. A run goes to a worker thread; what it shows
// arrives here queued, in order, and goes to the text panel and the progress bar, its figures at
// the end to the job history. pushButton is disabled while a run is under way; the keyboard's
// focus waits on the panel meanwhile, never on Exit, and comes back once the run has ended. Ending
// the program during a run stops the run at its next job boundary first, so that the output folder
// is left as the previous run left it.
class RunController final : public QObject {
    Q_OBJECT

  public:
    // Lives as long as `parent`, the main window.
    RunController(const RunWidgets& widgets, RecordList& log, RunFolders folders, QObject* parent);
    // Stops a run under way and waits for the worker thread to end.
    ~RunController() override;

    // pushButton: starts a collection run, unless one is under way.
    void logic();
    // pushButton_2, and closing the main window: ends the event loop with status 0, once a run
    // under way has stopped (or, when it is already writing, completed).
    void finish();
    // pushButton_3: shows the output folder in the system's file manager.
    void open_output_folder();
    // openWorkbookButton: opens the last run's statistics workbook in the program that the
    // desktop opens such files with.
    void open_workbook();
    // saveViewButton: asks where to save the jobs shown, saves them there, and says in the
    // results' note how it went ("Saved 42 jobs to D:/Reports/print jobs 2026-12.csv", or why
    // not).
    void save_view();
    // What asks for the file to save the jobs shown in, given the name to propose: the save
    // dialog, unless set. Returns the path, or nothing when the operator cancels.
    void set_export_path_chooser(std::function<std::string(const std::string&)> choose);

    bool running() const { return running_; }
    // The kept jobs of the last completed run, typed; none before the first.
    const RecordList& jobs() const { return *jobs_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void job_started(int job, int jobs);
    void writing_started(const std::string& step);
    void completed(const RunResults& results, std::shared_ptr<const RecordList> jobs);
    void failed(const std::string& message);
    void run_ended();
    void stop_thread();

    const RunWidgets widgets_;
    WindowPanel panel_;
    const RunFolders folders_;
    std::string workbook_; // the last run's statistics workbook, once written
    std::function<std::string(const std::string&)> choose_export_path_;
    std::shared_ptr<const RecordList> jobs_ = std::make_shared<const RecordList>();
    QThread thread_;
    CollectionWorker* worker_; // lives on thread_, deleted when it ends
    bool running_ = false;
    bool exit_requested_ = false;
};

} // namespace logger
