/*
 * Turns a workbook summary into display texts: headline figures, bars for two charts and a table
 * of endings. summary_figures builds them all in one go, or only a sentence when the summary has
 * no jobs. compare_figures runs after it and fills in the comparison of figures already built,
 * finding each by its key, so the keys given here and those tested in comparison_of must stay the
 * same. summary_figure_lines then joins the finished texts into lines. Percentages are rounded to
 * whole numbers before they are worded or subtracted, so that the texts agree with each other.
 */
#include "results/summary_figures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace logger {
namespace {

constexpr Seconds seconds_per_week = 7 * 86400;

constexpr std::array<const char*, 12> long_month_names = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// "1 job", "4 jobs"
std::string jobs_text(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " job" : " jobs");
}

// "113 %"
std::string percent_text(double share) {
    // Rounds to the nearest whole percentage, halves away from zero: 1.125 gives "113 %".
    return std::to_string(std::lround(share * 100)) + " %";
}

// "2023-W18 from Mon 1 May"
std::string short_week_text(const IsoWeek& week) {
    return week.label() + " from Mon " + day_and_month(week.monday());
}

// "2023-W18, from Monday 1 May 2023"
std::string week_text(const IsoWeek& week) {
    const Seconds monday = week.monday();
    return week.label() + ", from Monday " + day_and_month(monday) + " " +
           std::to_string(civil_time(monday).year);
}

// "5.6 h in 4 jobs"
std::string hours_in_jobs(const JobTotals& totals) {
    return hours_text(totals.time) + " in " + jobs_text(totals.jobs);
}

Figure total_figure(const WorkbookSummary& summary) {
    // Counts the timed jobs, not all the jobs, as the total is made of their print times.
    std::string meaning = "in " + jobs_text(summary.all.timed);
    if (summary.ends_before_start > 0)
        meaning +=
            "; " + std::to_string(summary.ends_before_start) +
            (summary.ends_before_start == 1 ? " ends before it starts" : " end before they start");
    return {"total", "Total print time", duration_text(summary.all.time), meaning};
}

Figure average_figure(const WorkbookSummary& summary) {
    // Without an average the value is a dash and the meaning gives the reason, so the figure keeps
    // its place in the list.
    if (const auto average = summary.all.average())
        return {"average", "Average print time", duration_text(*average), "per job"};
    return {"average", "Average print time", "-", "no job has a print time"};
}

Figure accuracy_figure(const WorkbookSummary& summary) {
    const auto accuracy = summary.all.estimate_accuracy();
    if (!accuracy)
        return {"accuracy", "Estimate accuracy", "-", "no job has an estimate above 0:00:00"};
    // The case is chosen on the rounded percentage, so that the words fit the value shown: 1.004
    // rounds to 100 and reads "as estimated", while 1.13 gives 113 and "13 % over the estimates".
    const long percent = std::lround(*accuracy * 100);
    const std::string how = percent > 100 ? std::to_string(percent - 100) + " % over the estimates"
                            : percent < 100
                                ? std::to_string(100 - percent) + " % under the estimates"
                                : "as estimated";
    return {"accuracy", "Estimate accuracy", percent_text(*accuracy),
            how + "; " + std::to_string(summary.all.estimated) + " of " +
                jobs_text(summary.all.timed) + " estimated"};
}

Figure longest_figure(const WorkbookSummary& summary) {
    if (!summary.longest_job)
        return {"longest", "Longest job", "-", ""};
    return {"longest", "Longest job", duration_text(summary.longest_time), *summary.longest_job};
}

Figure week_figure(const WorkbookSummary& summary, std::string key, std::string label,
                   const IsoWeek& week) {
    // A week outside the summary's range has no entry in by_week. The default totals then stand,
    // and the figure is still shown with the week's own label and Monday.
    JobTotals totals;
    for (const auto& [listed, week_totals] : summary.by_week)
        if (listed == week)
            totals = week_totals;
    return {std::move(key), std::move(label), hours_text(totals.time),
            short_week_text(week) + "; " + jobs_text(totals.jobs)};
}

// "4 Jan 18:02"
std::string day_and_minute(Seconds time) {
    const CivilTime at = civil_time(time);
    // Holds two numbers, the colon and the end mark. The remainders by 100 keep each number to two
    // digits and at most a sign, so the text always fits.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", at.hour % 100, at.minute % 100);
    return day_and_month(time) + " " + clock;
}

Figure busy_figure(const WorkbookSummary& summary) {
    if (!summary.busy)
        return {"busy", "Busy", "-", "no job has a start and an end time, in that order"};
    const BusyTime& busy = *summary.busy;
    std::string meaning = "of the period, " + hours_text(busy.idle()) + " idle";
    // The idle stretch is named only where the summary has a start for it; otherwise the meaning
    // ends after the idle hours.
    if (busy.idle_from)
        meaning += ", longest idle " + hours_text(busy.longest_idle) + " from " +
                   day_and_minute(*busy.idle_from);
    return {"busy", "Busy", percent_text(busy.share()), meaning};
}

StatusTable endings(const WorkbookSummary& summary) {
    StatusTable table;
    for (const auto& [status, totals] : summary.by_status)
        table.statuses.push_back(status_group(status));
    // Cells are matched to statuses by position alone: each group's by_status must follow the
    // order of summary.by_status. A status without jobs still adds an empty cell, so that the
    // later ones don't shift.
    for (const RecipeTotals& group : summary.by_recipe) {
        std::vector<std::string> cells;
        for (const JobTotals& totals : group.by_status)
            cells.push_back(jobs_and_hours(totals));
        table.rows.emplace_back(recipe_group(group), std::move(cells));
    }
    return table;
}

BarChartData by_week(const WorkbookSummary& summary) {
    BarChartData chart{summary.time_chart.title, {}};
    for (const auto& [week, totals] : summary.by_week)
        chart.bars.push_back({day_and_month(week.monday()),
                              week_text(week) + ": " + hours_in_jobs(totals), hours_of(totals.time),
                              false});
    return chart;
}

BarChartData by_month(const WorkbookSummary& summary) {
    BarChartData chart{summary.time_chart.title, {}};
    for (const auto& [month, totals] : summary.by_month) {
        // The year is in both label and detail, as the bars can span several years and the same
        // month may occur twice.
        const std::string year = std::to_string(month.year);
        // Months count from 1 and the array from 0, so May, month 5, is read at index 4. A month
        // outside 1 to 12 would read past the names.
        chart.bars.push_back({std::string(month_name(month.month)) + " " + year,
                              long_month_names[static_cast<std::size_t>(month.month - 1)] +
                                  (" " + year) + ": " + hours_in_jobs(totals),
                              hours_of(totals.time), false});
    }
    return chart;
}

BarChartData by_recipe(const WorkbookSummary& summary) {
    BarChartData chart{recipe_chart_title, {}};
    for (const RecipeTotals& group : summary.by_recipe) {
        const JobTotals& totals = group.totals;
        const std::string name = recipe_group(group);
        std::string detail = name + ": " + hours_in_jobs(totals);
        // The average and the share of the estimate are left out where the group has none, so a
        // detail can end after the hours and jobs.
        if (const auto average = totals.average())
            detail += ", average " + duration_text(*average);
        if (const auto accuracy = totals.estimate_accuracy())
            detail += ", " + percent_text(*accuracy) + " of the estimate";
        chart.bars.push_back({name, detail, hours_of(totals.time), !group.named});
    }
    return chart;
}

std::string no_jobs_sentence(const WorkbookSummary& summary) {
    // Tells a run that listed nothing from one that listed job logs but has no job to show for
    // them. Only meant for a summary without jobs, as summary_figures checks.
    if (summary.jobs_listed == 0)
        return "No job logs were found, so there are no figures or charts.";
    return "No print job was collected from " + std::to_string(summary.jobs_listed) +
           (summary.jobs_listed == 1 ? " job log" : " job logs") +
           ", so there are no figures or charts; the panel says why.";
}

// "+12 %", "-6 %"; none against nothing.
std::string change_percent(double value, double previous) {
    // A change from zero has no percentage; the empty text lets callers append the result without
    // a check. Otherwise 90 against 120 gives -30 / 120, so " (-25 %)", with the leading space
    // included.
    if (previous == 0)
        return {};
    const long percent = std::lround((value - previous) / previous * 100);
    return " (" + std::string(percent < 0 ? "" : "+") + std::to_string(percent) + " %)";
}

// "+0:05:10", "-1:00:00"
std::string signed_duration(Seconds change) {
    // The sign is written apart and duration_text gets the size alone, so that the sign stands
    // once, in front. No change reads as plus.
    return (change < 0 ? "-" : "+") + duration_text(change < 0 ? -change : change);
}

// "+3.5 h (+12 %) and +4 jobs"
std::string total_change(const JobTotals& now, const JobTotals& before) {
    const Seconds change = now.time - before.time;
    // The counts are made signed before subtracting; as unsigned numbers, 3 jobs against 5 would
    // wrap to a huge value instead of -2.
    const auto jobs = static_cast<long long>(now.jobs) - static_cast<long long>(before.jobs);
    std::string hours = hours_text(change < 0 ? -change : change);
    return (change < 0 ? "-" : "+") + hours +
           change_percent(static_cast<double>(now.time), static_cast<double>(before.time)) +
           " and " + (jobs < 0 ? "" : "+") + std::to_string(jobs) +
           (jobs == 1 || jobs == -1 ? " job" : " jobs");
}

// "+4 points", "-1 point", "+0 points"
std::string points_text(long points) {
    return (points < 0 ? "" : "+") + std::to_string(points) +
           (points == 1 || points == -1 ? " point" : " points");
}

// One figure's comparison; empty where the figure has no value to compare.
std::string comparison_of(const std::string& key, const WorkbookSummary& shown,
                          const WorkbookSummary& previous, const std::string& previous_name) {
    // Closes the comparisons that hold a change. Where the previous period lacks the value, a
    // sentence without it is returned instead.
    const std::string on = " on " + previous_name;
    if (key == "total")
        return total_change(shown.all, previous.all) + on;
    if (key == "average") {
        const auto now = shown.all.average();
        const auto before = previous.all.average();
        if (!now)
            return {};
        if (!before)
            return "no print time in " + previous_name;
        return signed_duration(*now - *before) +
               change_percent(static_cast<double>(*now), static_cast<double>(*before)) + on;
    }
    if (key == "accuracy") {
        const auto now = shown.all.estimate_accuracy();
        const auto before = previous.all.estimate_accuracy();
        if (!now)
            return {};
        if (!before)
            return "no estimate in " + previous_name;
        // Each share is rounded before subtracting, so the points match the percentages displayed:
        // 1.126 against 1.064 is 113 - 106, "+7 points", where rounding the difference of 6.2
        // would give 6.
        return points_text(std::lround(*now * 100) - std::lround(*before * 100)) + on;
    }
    if (key == "busy") {
        if (!shown.busy)
            return {};
        if (!previous.busy)
            return "no start and end times in " + previous_name;
        const long points =
            std::lround(shown.busy->share() * 100) - std::lround(previous.busy->share() * 100);
        return points_text(points) + on;
    }
    // Without a longest job in the shown period this falls through to the empty text, as an
    // unknown key does.
    if (key == "longest" && shown.longest_job) {
        if (!previous.longest_job)
            return "no print time in " + previous_name;
        return signed_duration(shown.longest_time - previous.longest_time) + on;
    }
    return {};
}

} // namespace

void compare_figures(SummaryFigures& figures, const WorkbookSummary& shown,
                     const WorkbookSummary& previous, const std::string& previous_name) {
    for (Figure& figure : figures.figures) {
        // This week and last week are periods of their own.
        if (figure.key == "this_week" || figure.key == "last_week")
            continue;
        // Asked first, so that a previous period without jobs gives one wording for every compared
        // figure instead of a separate reason for each.
        figure.comparison = previous.all.jobs == 0
                                ? "no jobs in " + previous_name
                                : comparison_of(figure.key, shown, previous, previous_name);
    }
}

std::string jobs_and_hours(const JobTotals& totals) {
    if (totals.jobs == 0)
        return {};
    return jobs_text(totals.jobs) + ", " + hours_text(totals.time);
}

std::string hours_text(Seconds seconds) {
    char buffer[32];
    // std::to_chars writes no end mark, so the string is cut at the pointer it returns.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, hours_of(seconds),
                                   std::chars_format::fixed, 1)
                         .ptr;
    return std::string(buffer, end) + " h";
}

SummaryFigures summary_figures(const WorkbookSummary& summary, Seconds now) {
    SummaryFigures figures;
    // Returns before any figure is built, leaving has_jobs false; callers must test it before
    // using the rest.
    if (summary.all.jobs == 0) {
        figures.sentence = no_jobs_sentence(summary);
        return figures;
    }
    figures.has_jobs = true;
    // Last week is found by stepping seven days back from this week's Monday, which also holds
    // across a new year: from Monday 1 January 2024 it reaches 25 December 2023, in 2023-W52.
    const IsoWeek this_week = iso_week(now);
    figures.figures = {total_figure(summary),
                       average_figure(summary),
                       accuracy_figure(summary),
                       longest_figure(summary),
                       week_figure(summary, "this_week", "This week", this_week),
                       week_figure(summary, "last_week", "Last week",
                                   iso_week(this_week.monday() - seconds_per_week)),
                       busy_figure(summary)};
    // The summary has already chosen between weeks and months; following its flag keeps the bars
    // in step with the title, which comes from the same time_chart.
    figures.hours_by_period = summary.time_chart.by_month ? by_month(summary) : by_week(summary);
    figures.hours_by_recipe = by_recipe(summary);
    figures.endings = endings(summary);
    return figures;
}

std::vector<std::string> summary_figure_lines(const SummaryFigures& figures) {
    if (!figures.has_jobs)
        return {figures.sentence};
    std::vector<std::string> lines;
    // An empty meaning or comparison drops its brackets or comma too, so no bare punctuation is
    // left.
    for (const Figure& figure : figures.figures)
        lines.push_back(figure.label + ": " + figure.value +
                        (figure.meaning.empty() ? "" : " (" + figure.meaning + ")") +
                        (figure.comparison.empty() ? "" : ", " + figure.comparison));
    lines.push_back(figures.hours_by_recipe.title + ":");
    // Prints the bars' details, which already start with the recipe's name. The bars by period and
    // the endings are not printed.
    for (const ChartBar& bar : figures.hours_by_recipe.bars)
        lines.push_back("  " + bar.detail);
    return lines;
}

} // namespace logger
