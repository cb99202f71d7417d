#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "domain/job_record.h"
#include "results/busy_time.h"
#include "results/job_period.h"

namespace logger {

// Jobs and print time of a group of jobs. A job's print time is its "Time spent"; a job that
// ends before it starts has none and adds to the jobs alone.
struct JobTotals {
    std::size_t jobs = 0;
    std::size_t timed = 0; // jobs with a print time
    Seconds time = 0;
    // Over the jobs that have both a print time and an initial time estimation above zero (an
    // estimate of 0:00:00 comes from a time-estimation log whose first and last stamps agree,
    // and estimates nothing).
    std::size_t estimated = 0;
    Seconds estimated_time = 0; // their print time
    Seconds estimate = 0;       // their estimates

    // To the nearest second, halves up: 5,026.75 s gives 5,027 s (1:23:47).
    std::optional<Seconds> average() const;
    // Print time over estimated time (1.13: 13 % over the estimate); no value without an
    // estimated job.
    std::optional<double> estimate_accuracy() const;
};

// One job that has both times, for comparing them job by job.
struct EstimatePoint {
    std::size_t job = 0; // index into the jobs
    Seconds estimate = 0;
    Seconds time = 0;
};

// The chart of print hours over time, as the workbook and the window draw it: week by week up to
// a year's weeks; a longer span month by month, where hundreds of week bars would blur into a
// band.
struct TimeChart {
    bool by_month = false;
    const char* title = "Print hours per week"; // or "Print hours per month"
    const char* period = "Week";                // what a bar stands for: "Week" or "Month"
};

// The title of the chart of print hours by recipe.
inline constexpr const char* recipe_chart_title = "Print hours per recipe";

// The jobs of one recipe, or those whose folders name none (NoRecipe), as tables and charts list
// them.
struct RecipeTotals {
    std::string recipe; // as the statistics file writes it
    bool named = true;  // false for the jobs without a recipe
    JobTotals totals;
    // How its jobs ended: one for each finish status of WorkbookSummary::by_status, in its order.
    std::vector<JobTotals> by_status = {};
};

// The figures of the workbook's summary, from the jobs that a run collected.
struct WorkbookSummary {
    std::size_t jobs_listed = 0;
    std::size_t jobs_left_out = 0;
    JobTotals all;
    std::size_t ends_before_start = 0;
    std::optional<std::string> longest_job; // its "File Name"
    Seconds longest_time = 0;
    std::optional<Seconds> first_start;
    std::optional<Seconds> last_start;
    // Ordered by recipe (the jobs without one last) and by status, as a spreadsheet sorts them
    // A to Z (see sorts_before); an empty name stays empty.
    std::vector<RecipeTotals> by_recipe;
    std::vector<std::pair<std::string, JobTotals>> by_status;
    // Every week and every month from the first start's to the last start's, those without a
    // start at zero, so that a time axis over them is even.
    std::vector<std::pair<IsoWeek, JobTotals>> by_week;
    std::vector<std::pair<CalendarMonth, JobTotals>> by_month;
    TimeChart time_chart; // by_week's or by_month's
    // How busy the printer was over the jobs' period: the axis where one is given, from the
    // first start to the last end otherwise. None where no job has both a start and an end
    // time, the end not before the start.
    std::optional<BusyTime> busy;
    // Each week's and month's own, the week or month its period, in by_week's and by_month's
    // order; empty where `busy` is none.
    std::vector<BusyTime> busy_by_week;
    std::vector<BusyTime> busy_by_month;
    std::vector<EstimatePoint> estimates; // in job order, the estimated jobs of `all`
};

WorkbookSummary summarise_jobs(std::span<const JobRecord> jobs, std::size_t jobs_listed,
                               std::size_t jobs_left_out);

// The same over some of the jobs, `rows` (indexes into `jobs`); each EstimatePoint's job is then
// a position in `rows`. With an axis (a chosen period), the weeks and months run from its first
// day to its last, beyond the jobs' own first and last start, so that the chart covers it.
WorkbookSummary summarise_jobs(const RecordList& jobs, std::span<const std::size_t> rows,
                               std::size_t jobs_listed, std::size_t jobs_left_out,
                               const std::optional<Period>& axis);

// The line that heads the printed summary: the program that made the workbook, when the run was
// made (where the caller said), and the jobs' count and first and last start, to the minute:
//   "Print-log collector 2.0.0, run of 2026-12-14 21:50: 3 jobs started 2023-05-04 10:20 to
//    2023-05-08 09:00"
//   "Print-log collector 2.0.0: 1 job started 2023-05-04 10:20"
//   "Print-log collector 2.0.0, run of 2026-12-14 21:50: no jobs collected"
// Jobs without a readable start count, and the period is that of the others.
std::string summary_title(const WorkbookSummary& summary, std::optional<Seconds> run_started);

// A local calendar time to the minute: "2023-05-04 10:20".
std::string minute_text(Seconds time);

// Seconds as hours: 5,400 s is 1.5 h.
inline double hours_of(Seconds seconds) {
    return static_cast<double>(seconds) / 3600;
}

// How a recipe group is named in tables and charts: "Without a recipe (no pcbjc file)" for the
// jobs without one, "(none)" for an empty name, the recipe's own name otherwise.
std::string recipe_group(const RecipeTotals& group);

// A job's print time: its "Time spent", unless it ends before it starts.
std::optional<Seconds> print_time(const JobRecord& job);

// Its initial time estimation above zero (an estimate of 0:00:00 comes from a time-estimation
// log whose first and last stamps agree, and estimates nothing).
std::optional<Seconds> estimate_of(const JobRecord& job);

// How a finish status is named in tables: "(none)" for an empty one, the status as the logs
// write it otherwise.
std::string status_group(const std::string& status);

} // namespace logger
