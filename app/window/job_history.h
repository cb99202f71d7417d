#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collect/collection_run.h"
#include "results/shown_jobs.h"

class QTabWidget;

namespace logger {

class JobFilterBar;
class JobsView;
class LeftOutView;
class ResultsView;

// The main window's widgets that show the last run's jobs, named as in the form.
struct HistoryWidgets {
    JobFilterBar* jobFilterBar;
    ResultsView* resultsView;
    JobsView* jobsView;
    LeftOutView* leftOutView;
    QTabWidget* viewTabs; // its tabs say how many jobs each lists
};

// The last run's jobs as the window shows them: the filter bar's period, status, recipe and
// search choose the jobs, and the figures and charts, the jobs table and the left-out jobs follow
// at once. A click on a chart's bar chooses its recipe or its week or month, a second click on
// it takes the choice back; a job opened in the table opens its job folder.
class JobHistory final : public QObject {
    Q_OBJECT

  public:
    JobHistory(const HistoryWidgets& widgets, QObject* parent);

    // A completed run: its kept jobs, typed, and what became of the others. The choices stay.
    void show_run(const RunResults& results, std::shared_ptr<const RecordList> jobs);
    // No run's jobs: before one ends, or after a failed one.
    void clear();
    // What gives the local calendar time: the PC's clock, unless set.
    void set_clock(std::function<Seconds()> now);

    const ShownJobs& shown() const { return shown_; }
    // The last run's kept jobs, none before one.
    const RecordList& records() const { return *jobs_; }
    // The job logs that the last run left out, in listing order.
    const std::vector<LeftOutJob>& left_out() const { return run_.left_out; }
    // The filter that chose the jobs shown.
    const JobFilter& filter() const { return filter_; }
    // The local calendar time now, by the clock set.
    Seconds now() const { return now_(); }
    // Writes the jobs shown to `path` as export_view does, with the run's counts, and returns
    // how many; fails as export_view fails.
    std::size_t export_shown(const std::string& path, const std::string& output_folder) const;

  signals:
    // A run's jobs shown, or none (clear).
    void run_shown();

  private:
    void refresh();
    void period_bar(std::size_t bar);
    void recipe_bar(std::size_t bar);
    void open_job(std::size_t job);
    void mark_bars(const JobFilter& filter);
    void name_tabs();
    // The days of a bar of the hours chart: its week or its month.
    Period bar_days(std::size_t bar) const;

    const HistoryWidgets widgets_;
    std::function<Seconds()> now_;
    std::shared_ptr<const RecordList> jobs_;
    std::unique_ptr<JobIndex> index_;
    std::vector<std::string> job_folders_;
    RunSummary run_;
    ShownJobs shown_;
    JobFilter filter_;
    // What a click on a bar of the hours chart replaced, for a second click to restore.
    PeriodPreset preset_before_bar_ = PeriodPreset::all;
    std::optional<Period> days_before_bar_;
};

} // namespace logger
