#include "results/workbook_summary.h"

#include <map>
#include <stdexcept>

namespace logger {
namespace {

std::optional<Seconds> job_time(const std::string& text) {
    const auto seconds = parse_duration_text(text);
    if (seconds && *seconds >= 0)
        return seconds;
    return std::nullopt;
}

std::optional<Seconds> start_time(const std::string& text) {
    try {
        return parse_job_datetime(text);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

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

template <typename Key>
std::vector<std::pair<Key, JobTotals>> in_order(std::map<Key, JobTotals>&& groups) {
    return {std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end())};
}

} // namespace

std::optional<Seconds> JobTotals::average() const {
    if (timed == 0)
        return std::nullopt;
    return time / static_cast<Seconds>(timed);
}

std::optional<double> JobTotals::estimate_accuracy() const {
    if (estimated == 0 || estimate == 0)
        return std::nullopt;
    return static_cast<double>(estimated_time) / static_cast<double>(estimate);
}

WorkbookSummary summarise_jobs(std::span<const JobRecord> jobs, std::size_t jobs_listed,
                               std::size_t jobs_left_out) {
    WorkbookSummary summary;
    summary.jobs_listed = jobs_listed;
    summary.jobs_left_out = jobs_left_out;
    std::map<std::string, JobTotals> recipes;
    std::map<std::string, JobTotals> statuses;
    std::map<IsoWeek, JobTotals> weeks;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const JobRecord& job = jobs[i];
        const auto time = job_time(job.text("Time spent"));
        const auto estimate = job_time(job.text("Initial Time Estimation"));
        const auto start = start_time(job.text("StartTime"));

        add_job(summary.all, time, estimate);
        add_job(recipes[job.text("Recipe")], time, estimate);
        add_job(statuses[job.text("Finish Status")], time, estimate);
        if (start) {
            add_job(weeks[iso_week(*start)], time, estimate);
            if (!summary.first_start || *start < *summary.first_start)
                summary.first_start = start;
            if (!summary.last_start || *start > *summary.last_start)
                summary.last_start = start;
        }
        if (!time) {
            ++summary.ends_before_start;
            continue;
        }
        if (!summary.longest_job || *time > summary.longest_time) {
            summary.longest_job = i;
            summary.longest_time = *time;
        }
        if (estimate)
            summary.estimates.push_back({i, *estimate, *time});
    }
    summary.by_recipe = in_order(std::move(recipes));
    summary.by_status = in_order(std::move(statuses));
    summary.by_week = in_order(std::move(weeks));
    return summary;
}

} // namespace logger
