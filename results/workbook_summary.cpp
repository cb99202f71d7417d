/*
 * Turns job records into the figures that the summary's tables and charts show. Both
 * summarise_jobs overloads hand summarise a way to reach a job by position, and it goes through
 * the jobs once, adding each to the totals of its recipe, status, week and month. The maps that
 * collect these are then put in order, filled up and copied into the summary. The order of those
 * steps matters: statuses are settled before the recipes' breakdown by status, and the weeks and
 * months before the chart's kind and the busy times that run parallel to them.
 */
#include "results/workbook_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/version.h"
#include "results/text_order.h"

namespace logger {
namespace {

std::optional<Seconds> start_time(const JobRecord& job) {
    if (const auto* start = job.find_as<DateTime>("StartTime"))
        return start->seconds;
    return std::nullopt;
}

// A job's printing, from its start (found already) to its end, where it has both; one that ends
// before it starts is left out by BusyIntervals.
std::optional<PrintInterval> print_interval(const JobRecord& job, std::optional<Seconds> start) {
    const auto* end = job.find_as<DateTime>("End Time");
    if (!start || end == nullptr)
        return std::nullopt;
    return PrintInterval{*start, end->seconds};
}

// The busy time of each week or month, over its own days.
Period period_of(const IsoWeek& week) {
    return week_period(week);
}
Period period_of(const CalendarMonth& month) {
    return month_period(month);
}

// The result runs parallel to `periods`, one entry for each, idle ones included. The key's type
// picks the period_of overload.
template <typename Key>
std::vector<BusyTime> busy_by(const std::vector<std::pair<Key, JobTotals>>& periods,
                              const BusyIntervals& intervals) {
    std::vector<BusyTime> busy;
    for (const auto& [key, totals] : periods)
        busy.push_back(intervals.within(period_of(key)));
    return busy;
}

// Each count includes the next: jobs, then timed, then estimated. A job of 3,600 s without an
// estimate raises jobs, timed and time only. Its time stays out of estimated_time, so that the
// accuracy compares print times and estimates of the same jobs.
void add_job(JobTotals& totals, std::optional<Seconds> time, std::optional<Seconds> estimate) {
    ++totals.jobs;
    if (!time)
        return;
    ++totals.timed;
    totals.time += *time;
    if (!estimate)
        return;
    ++totals.estimated;
    totals.estimated_time += *time;
    totals.estimate += *estimate;
}

// The groups by name, as a spreadsheet's A to Z sort orders them.
std::vector<std::pair<std::string, JobTotals>> in_order(std::map<std::string, JobTotals>&& groups) {
    std::vector<std::pair<std::string, JobTotals>> ordered{std::make_move_iterator(groups.begin()),
                                                           std::make_move_iterator(groups.end())};
    // The map's own order is by character code, which is not the order wanted here.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return sorts_before(a.first, b.first); });
    return ordered;
}

// The groups in order, with a group of zero for every key between the first and the last.
template <typename Key>
std::vector<std::pair<Key, JobTotals>> without_gaps(const std::map<Key, JobTotals>& groups) {
    std::vector<std::pair<Key, JobTotals>> all;
    if (groups.empty())
        return all;
    // Read only after the check for an empty map, which has no last element.
    const Key last = groups.rbegin()->first;
    // Groups for weeks 1 and 4 of a year give four entries, those of weeks 2 and 3 at zero.
    for (Key key = groups.begin()->first; key <= last; key = key.next()) {
        const auto found = groups.find(key);
        all.emplace_back(key, found == groups.end() ? JobTotals{} : found->second);
    }
    return all;
}

// By month over more than 53 ISO weeks, the first start's week and the last start's counted:
// longer than any year's weeks (52 or 53). 2022-W01 to 2023-W01 is 53 weeks, by week; to
// 2023-W02, 54, by month.
TimeChart time_chart(std::size_t weeks) {
    constexpr std::size_t weeks_of_a_year = 53;
    if (weeks > weeks_of_a_year)
        return {true, "Print hours per month", "Month"};
    return {};
}

} // namespace

// A negative duration gives no print time; one of zero seconds does and counts as timed.
std::optional<Seconds> print_time(const JobRecord& job) {
    const auto* spent = job.find_as<Duration>("Time spent");
    if (spent != nullptr && spent->seconds >= 0)
        return spent->seconds;
    return std::nullopt;
}

// Zero is refused here, which also keeps the divisor in estimate_accuracy above zero.
std::optional<Seconds> estimate_of(const JobRecord& job) {
    const auto* estimate = job.find_as<Duration>("Initial Time Estimation");
    if (estimate != nullptr && estimate->seconds > 0)
        return estimate->seconds;
    return std::nullopt;
}

std::string status_group(const std::string& status) {
    return status.empty() ? "(none)" : status;
}

std::string recipe_group(const RecipeTotals& group) {
    if (!group.named)
        return "Without a recipe (" + group.recipe + ")";
    return group.recipe.empty() ? "(none)" : group.recipe;
}

// Adding half the count before the whole-number division rounds to the nearest second: 20,107 s
// over 4 jobs is (20,107 + 2) / 4 = 5,027. This relies on times that are not negative, as
// print_time gives them.
std::optional<Seconds> JobTotals::average() const {
    if (timed == 0)
        return std::nullopt;
    const auto count = static_cast<Seconds>(timed);
    return (time + count / 2) / count;
}

// For example, 4,068 s printed against 3,600 s estimated gives 1.13.
std::optional<double> JobTotals::estimate_accuracy() const {
    if (estimated == 0)
        return std::nullopt;
    return static_cast<double>(estimated_time) / static_cast<double>(estimate);
}

namespace {

// The summary of jobs(0) to jobs(count - 1); the time chart spans `axis` too where one is given.
template <typename Jobs>
WorkbookSummary summarise(std::size_t count, Jobs jobs, std::size_t jobs_listed,
                          std::size_t jobs_left_out, const std::optional<Period>& axis) {
    WorkbookSummary summary;
    summary.jobs_listed = jobs_listed;
    summary.jobs_left_out = jobs_left_out;
    std::map<std::string, JobTotals> recipes;
    JobTotals without_recipe;
    std::map<std::string, JobTotals> statuses;
    // Each recipe's jobs by status, the jobs without a recipe apart.
    std::map<std::string, std::map<std::string, JobTotals>> recipe_statuses;
    std::map<std::string, JobTotals> without_recipe_statuses;
    std::vector<PrintInterval> intervals;
    std::map<IsoWeek, JobTotals> weeks;
    std::map<CalendarMonth, JobTotals> months;
    for (std::size_t i = 0; i < count; ++i) {
        const JobRecord& job = jobs(i);
        const auto time = print_time(job);
        const auto estimate = estimate_of(job);
        const auto start = start_time(job);

        const std::string status = job.text("Finish Status");
        add_job(summary.all, time, estimate);
        // Kept apart from the map, so that a recipe whose name happens to equal the text for
        // NoRecipe does not merge with these jobs.
        if (job.find_as<NoRecipe>("Recipe") != nullptr) {
            add_job(without_recipe, time, estimate);
            add_job(without_recipe_statuses[status], time, estimate);
        } else {
            const std::string recipe = job.text("Recipe");
            add_job(recipes[recipe], time, estimate);
            add_job(recipe_statuses[recipe][status], time, estimate);
        }
        add_job(statuses[status], time, estimate);
        // A job that ends before it starts has no print time, and no printing either.
        if (const auto interval = print_interval(job, start); interval && time)
            intervals.push_back(*interval);
        // A job without a start still counts in the totals above, so the weeks' jobs can add up to
        // fewer than `all`.
        if (start) {
            add_job(weeks[iso_week(*start)], time, estimate);
            add_job(months[calendar_month(*start)], time, estimate);
            if (!summary.first_start || *start < *summary.first_start)
                summary.first_start = start;
            if (!summary.last_start || *start > *summary.last_start)
                summary.last_start = start;
        }
        if (!time) {
            ++summary.ends_before_start;
            continue;
        }
        // Testing longest_job first lets a job of zero seconds be the longest when nothing beats
        // it. Of equally long jobs, the first one stays.
        if (!summary.longest_job || *time > summary.longest_time) {
            summary.longest_job = job.text("File Name");
            summary.longest_time = *time;
        }
        if (estimate)
            summary.estimates.push_back({i, *estimate, *time});
    }
    for (auto& [recipe, totals] : in_order(std::move(recipes)))
        summary.by_recipe.push_back({std::move(recipe), true, totals});
    // The jobs without a recipe are no recipe of their own: they go last.
    if (without_recipe.jobs > 0)
        summary.by_recipe.push_back({value_text(NoRecipe{}), false, without_recipe});
    summary.by_status = in_order(std::move(statuses));
    // Every group gets one entry for each status, in by_status's order: with statuses "Aborted"
    // and "Done", a recipe with two "Done" jobs gets a zero entry and then one of 2 jobs. The
    // lookup by recipe finds an existing entry, as each named recipe was added to both maps.
    for (RecipeTotals& group : summary.by_recipe) {
        const auto& by_status =
            group.named ? recipe_statuses[group.recipe] : without_recipe_statuses;
        for (const auto& [status, totals] : summary.by_status) {
            const auto found = by_status.find(status);
            group.by_status.push_back(found == by_status.end() ? JobTotals{} : found->second);
        }
    }
    // `to` is exclusive, hence the - 1: a period up to Monday 2023-05-08 00:00 ends in the week of
    // Sunday the 7th and adds no further week. try_emplace leaves a week or month that already has
    // jobs untouched. This must come before without_gaps, which fills in between the outermost
    // keys.
    if (axis && axis->to > axis->from) {
        // A chosen period's first and last day bound its chart, jobs or none.
        for (const Seconds edge : {axis->from, axis->to - 1}) {
            weeks.try_emplace(iso_week(edge));
            months.try_emplace(calendar_month(edge));
        }
    }
    summary.by_week = without_gaps(weeks);
    summary.by_month = without_gaps(months);
    // The gaps are filled by now, so the size is the span in weeks and not the number of weeks
    // with jobs.
    summary.time_chart = time_chart(summary.by_week.size());
    const BusyIntervals busy(std::move(intervals));
    if (!busy.empty()) {
        summary.busy = busy.within(axis);
        summary.busy_by_week = busy_by(summary.by_week, busy);
        summary.busy_by_month = busy_by(summary.by_month, busy);
    }
    return summary;
}

} // namespace

WorkbookSummary summarise_jobs(std::span<const JobRecord> jobs, std::size_t jobs_listed,
                               std::size_t jobs_left_out) {
    // The lambda spells out its return type because a deduced one would copy each record.
    return summarise(
        jobs.size(), [&](std::size_t i) -> const JobRecord& { return jobs[i]; }, jobs_listed,
        jobs_left_out, std::nullopt);
}

WorkbookSummary summarise_jobs(const RecordList& jobs, std::span<const std::size_t> rows,
                               std::size_t jobs_listed, std::size_t jobs_left_out,
                               const std::optional<Period>& axis) {
    return summarise(
        rows.size(), [&](std::size_t i) -> const JobRecord& { return jobs[rows[i]]; }, jobs_listed,
        jobs_left_out, axis);
}

// Seconds are dropped, not rounded: 10:20:59 gives "10:20".
std::string minute_text(Seconds time) {
    const CivilTime at = civil_time(time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", at.year, at.month, at.day, at.hour,
                  at.minute);
    return text;
}

std::string summary_title(const WorkbookSummary& summary, std::optional<Seconds> run_started) {
    std::string title = std::string(product_name) + " " + product_version;
    if (run_started)
        title += ", run of " + minute_text(*run_started);
    const std::size_t jobs = summary.all.jobs;
    if (jobs == 0)
        return title + ": no jobs collected";
    title += ": " + std::to_string(jobs) + (jobs == 1 ? " job" : " jobs");
    // last_start is set whenever first_start is, so one check covers both.
    if (summary.first_start) {
        const std::string first = minute_text(*summary.first_start);
        const std::string last = minute_text(*summary.last_start);
        // Starts within the same minute read alike, and the time is then given once, without "to".
        title += " started " + first + (last != first ? " to " + last : "");
    }
    return title;
}

} // namespace logger
