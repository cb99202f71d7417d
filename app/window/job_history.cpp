/*
 * Turns the filter bar's state into what the window shows of a run. A run brings the records, an
 * index over them and its counts; refresh then reads the filter, works out the jobs it lets
 * through and hands the outcome to the figures, the table, the left-out list, the tab titles and
 * the chart marks. Clicks on chart bars set the filter bar and go through the same refresh. The
 * index doubles as the sign that there is a run: without it refresh does nothing.
 */
#include "window/job_history.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

#include "results/view_export.h"
#include "startup/time_zone.h"
#include "window/bar_chart.h"
#include "window/job_filter_bar.h"
#include "window/jobs_view.h"
#include "window/left_out_view.h"
#include "window/results_view.h"

namespace logger {
JobHistory::JobHistory(const HistoryWidgets& widgets, QObject* parent)
    : QObject(parent), widgets_(widgets), now_(local_calendar_now) {
    setObjectName("jobHistory");
    connect(widgets_.jobFilterBar, &JobFilterBar::changed, this, &JobHistory::refresh);
    connect(&widgets_.resultsView->period_chart(), &BarChart::bar_activated, this,
            &JobHistory::period_bar);
    connect(&widgets_.resultsView->recipe_chart(), &BarChart::bar_activated, this,
            &JobHistory::recipe_bar);
    connect(widgets_.jobsView, &JobsView::job_activated, this, &JobHistory::open_job);
    JobFilterBar* bar = widgets_.jobFilterBar;
    // The shortcut belongs to the bar's window, so the bar must already sit in that window here; a
    // bar without a parent would be its own window.
    auto* find = new QShortcut(QKeySequence::Find, bar->window());
    find->setObjectName("findShortcut");
    connect(find, &QShortcut::activated, bar, &JobFilterBar::focus_search);
    // Also gives jobs_ an empty list, which records() needs to have something to dereference
    // before the first run.
    clear();
}

// The bar and refresh both take the time from a clock, so both get the new one before anything is
// worked out again. The copy comes before the move, which leaves `now` unusable.
void JobHistory::set_clock(std::function<Seconds()> now) {
    now_ = now;
    widgets_.jobFilterBar->set_clock(std::move(now));
    refresh();
}

// `jobs` must not be null, as the index is built from the list itself. The signal goes out last,
// so that a slot reading shown() or filter() finds the new run's.
void JobHistory::show_run(const RunResults& results, std::shared_ptr<const RecordList> jobs) {
    jobs_ = std::move(jobs);
    index_ = std::make_unique<JobIndex>(*jobs_);
    job_folders_ = results.job_folders;
    run_ = results;
    widgets_.jobsView->set_jobs(jobs_);
    widgets_.leftOutView->show_jobs(results.left_out);
    const WorkbookSummary& all = results.figures;
    widgets_.jobFilterBar->set_all_days(
        all.first_start ? day_range(*all.first_start, *all.last_start) : std::nullopt);
    refresh();
    emit run_shown();
}

std::size_t JobHistory::export_shown(const std::string& path,
                                     const std::string& output_folder) const {
    return export_view(*jobs_, shown_.jobs, filter_, run_, path, output_folder);
}

// The bar's own choices are not touched, only the copy in filter_; the next run's refresh reads
// them from the bar again.
void JobHistory::clear() {
    jobs_ = std::make_shared<const RecordList>();
    index_.reset();
    job_folders_.clear();
    shown_ = {};
    filter_ = {};
    run_ = {};
    widgets_.jobsView->set_jobs(jobs_);
    widgets_.leftOutView->show_jobs({});
    widgets_.jobFilterBar->set_choices({});
    widgets_.jobFilterBar->show_count({});
    name_tabs();
    emit run_shown();
}

// The order matters: shown_ is filled before the bars are marked from it, and the left-out list is
// searched before name_tabs asks it for its count. Setting the bar's lists does not emit
// changed(), so this does not call itself again.
void JobHistory::refresh() {
    if (!index_)
        return;
    filter_ = widgets_.jobFilterBar->filter();
    const JobFilter& filter = filter_;
    shown_ = shown_jobs(*jobs_, *index_, filter, run_.jobs_listed, run_.left_out.size(), now_());
    widgets_.resultsView->show_heading(
        filter.narrows()
            ? QString::fromStdString("Results of the jobs shown: " + filter_text(filter))
            : QString("Results of the last run"));
    widgets_.resultsView->show_figures(shown_.figures);
    widgets_.jobsView->show_jobs(shown_.jobs);
    widgets_.leftOutView->search(filter.search);
    widgets_.jobFilterBar->set_choices(index_->choices(filter));
    widgets_.jobFilterBar->show_count(
        QString::fromStdString(showing_text(shown_.jobs.size(), jobs_->size())));
    name_tabs();
    mark_bars(filter);
}

// Each view sits in a page of its own, and that page, the view's parent, is what the tab widget
// knows. Without a run the title has no number, which differs from a run that shows 0 jobs.
void JobHistory::name_tabs() {
    QTabWidget& tabs = *widgets_.viewTabs;
    const auto counted = [](const char* name, std::optional<std::size_t> count) {
        return count ? QString("%1 (%2)").arg(name, QString::fromStdString(count_text(*count)))
                     : QString(name);
    };
    const bool run = index_ != nullptr;
    tabs.setTabText(tabs.indexOf(widgets_.jobsView->parentWidget()),
                    counted("&Jobs", run ? std::optional(shown_.jobs.size()) : std::nullopt));
    tabs.setTabText(
        tabs.indexOf(widgets_.leftOutView->parentWidget()),
        counted("&Left out", run ? std::optional(widgets_.leftOutView->shown()) : std::nullopt));
}

// `bar` counts within the summary now shown, so it must be read before a refresh replaces shown_;
// an index past the end throws.
Period JobHistory::bar_days(std::size_t bar) const {
    const WorkbookSummary& summary = shown_.summary;
    return summary.time_chart.by_month ? month_period(summary.by_month.at(bar).first)
                                       : week_period(summary.by_week.at(bar).first);
}

// A period bar is marked only under the custom preset, even if another preset happens to cover the
// same days.
void JobHistory::mark_bars(const JobFilter& filter) {
    const WorkbookSummary& summary = shown_.summary;
    std::optional<std::size_t> recipe;
    for (std::size_t i = 0; filter.recipe && i < summary.by_recipe.size(); ++i)
        if (RecipeChoice{summary.by_recipe[i].recipe, summary.by_recipe[i].named} == *filter.recipe)
            recipe = i;
    std::optional<std::size_t> period;
    const std::size_t bars = shown_.figures.hours_by_period.bars.size();
    for (std::size_t i = 0; filter.preset == PeriodPreset::custom && i < bars; ++i)
        if (bar_days(i) == filter.period)
            period = i;
    widgets_.resultsView->recipe_chart().set_selected(recipe);
    widgets_.resultsView->period_chart().set_selected(period);
}

// With the preset "all", a click on a week's bar stores "all" and sets that week as a custom
// range; a click on the same bar then finds the range equal and puts "all" back. The bar does not
// report what it is set to from outside, hence the refresh here.
void JobHistory::period_bar(std::size_t bar) {
    const JobFilter filter = widgets_.jobFilterBar->filter();
    const Period days = bar_days(bar);
    if (filter.preset == PeriodPreset::custom && filter.period == days) {
        widgets_.jobFilterBar->choose_period(preset_before_bar_, days_before_bar_);
    } else {
        preset_before_bar_ = filter.preset;
        days_before_bar_ = filter.period;
        widgets_.jobFilterBar->choose_period(PeriodPreset::custom, days);
    }
    refresh();
}

// With no recipe chosen the comparison is false, so the click chooses one.
void JobHistory::recipe_bar(std::size_t bar) {
    const RecipeTotals& group = shown_.summary.by_recipe.at(bar);
    const RecipeChoice chosen{group.recipe, group.named};
    const JobFilter filter = widgets_.jobFilterBar->filter();
    widgets_.jobFilterBar->choose_recipe(filter.recipe == chosen ? std::nullopt
                                                                 : std::optional(chosen));
    refresh();
}

// `job` is a record index, not a table row, and job_folders_ is read by the same index. After
// clear() the list is empty and nothing opens.
void JobHistory::open_job(std::size_t job) {
    if (job >= job_folders_.size())
        return;
    widgets_.resultsView->open_in_desktop(job_folders_[job]);
}

} // namespace logger
