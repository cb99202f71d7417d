#pragma once

#include <string>
#include <vector>

#include "base/date_time.h"
#include "results/workbook_summary.h"

namespace logger {

// The run's results as the window and collect_logs show them, taken from the workbook's summary:
// the headline figures as texts, and the bars of two charts. Texts are formatted here once, so
// that both programs say the same.

// One headline figure: "Average print time", "1:23:47".
struct Figure {
    std::string key;     // names the figure for the window's widgets: "average"
    std::string label;   // "Average print time"
    std::string value;   // "1:23:47"
    std::string meaning; // what the value says, or empty: "jobs took 13 % longer than estimated"
    // How the value compares with a previous period, where one was asked for:
    // "+3.5 h (+12 %) and +4 jobs on the previous 30 days"
    std::string comparison = {};
    friend bool operator==(const Figure&, const Figure&) = default;
};

// One bar: a week, a month or a recipe.
struct ChartBar {
    std::string label;  // under or beside the bar: "1 May", "May 2023", "Fine pitch"
    std::string detail; // the bar in words, on hover: "2023-W18, from Monday 1 May 2023: ..."
    double value = 0;   // print hours
    bool muted = false; // drawn apart: the jobs without a recipe
    friend bool operator==(const ChartBar&, const ChartBar&) = default;
};

struct BarChartData {
    std::string title; // "Print hours per week"
    std::vector<ChartBar> bars;
    friend bool operator==(const BarChartData&, const BarChartData&) = default;
};

// How the jobs of each recipe ended: a row for each recipe group, in the recipe chart's order,
// and a cell for each finish status, "3 jobs, 4.5 h", empty where none of the group's jobs ended
// so.
struct StatusTable {
    std::vector<std::string> statuses; // "Aborted", "Finished", "(none)" for an empty one
    // The recipe group's name as recipe_group gives it, and its cells in the statuses' order.
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    friend bool operator==(const StatusTable&, const StatusTable&) = default;
};

struct SummaryFigures {
    // With no jobs, a plain sentence says so and everything else is empty.
    bool has_jobs = false;
    std::string sentence;
    // Total print time, jobs, average, estimate accuracy, longest job, this week, last week,
    // busy.
    std::vector<Figure> figures;
    // Every week from the first start's to the last start's, oldest first (every month when
    // the jobs span more than 53 weeks, longer than a year's weeks).
    BarChartData hours_by_period;
    // Every recipe, the jobs without one last and muted.
    BarChartData hours_by_recipe;
    StatusTable endings;
    friend bool operator==(const SummaryFigures&, const SummaryFigures&) = default;
};

// The figures of a summary; `now` is the local calendar time (seconds since 1970-01-01 00:00:00
// of the wall clock), which places this week and last week.
SummaryFigures summary_figures(const WorkbookSummary& summary, Seconds now);

// Gives the total, the average, the estimate accuracy, the longest job and the busy share their
// comparison with the same figures of a previous period, named as previous_period names it:
//   "+3.5 h (+12 %) and +4 jobs on the previous 30 days", "-0:05:10 (-6 %) on the month before",
//   "+4 points on the previous 30 days", "no jobs in the week before"
void compare_figures(SummaryFigures& figures, const WorkbookSummary& shown,
                     const WorkbookSummary& previous, const std::string& previous_name);

// The figures as lines of text, as collect_logs prints them:
//   "Total print time: 5:35:07 (4 jobs)"
//   "Average print time: 1:23:47"
//   ...
// each followed, where it has one, by ", " and its comparison.
//   "Print hours per recipe:"
//   "  Fine pitch: 2.7 h in 2 jobs, average 1:20:00, 113 % of the estimate"
// Without jobs, the sentence alone.
std::vector<std::string> summary_figure_lines(const SummaryFigures& figures);

// A cell of the status table: "1 job, 0.5 h", "3 jobs, 4.5 h"; empty for no jobs.
std::string jobs_and_hours(const JobTotals& totals);

// Print hours with one decimal, whatever the C library's locale: 5,400 s -> "1.5 h".
std::string hours_text(Seconds seconds);

} // namespace logger
