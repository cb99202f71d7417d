#include "window/report_content.h"

#include <array>
#include <cmath>
#include <set>

#include "base/version.h"
#include "results/summary_figures.h"

namespace logger {
namespace {

// "113 %", "-" without an estimated job.
std::string accuracy_text(const JobTotals& totals) {
    const auto accuracy = totals.estimate_accuracy();
    return accuracy ? std::to_string(std::lround(*accuracy * 100)) + " %" : "-";
}

std::string average_text(const JobTotals& totals) {
    const auto average = totals.average();
    return average ? duration_text(*average) : "-";
}

ReportTable recipe_table(const WorkbookSummary& summary) {
    ReportTable table{"Jobs per recipe",
                      {{"Recipe", 4},
                       {"Jobs", 1, true},
                       {"Print hours", 1.5, true},
                       {"Average", 1.6, true},
                       {"Estimate accuracy", 2.6, true}},
                      {}};
    for (const RecipeTotals& group : summary.by_recipe)
        table.rows.push_back({recipe_group(group), count_text(group.totals.jobs),
                              hours_text(group.totals.time), average_text(group.totals),
                              accuracy_text(group.totals)});
    return table;
}

ReportTable status_table(const WorkbookSummary& summary) {
    ReportTable table{"Jobs per finish status",
                      {{"Status", 4.4}, {"Jobs", 1, true}, {"Print hours", 1.5, true}},
                      {}};
    for (const auto& [status, totals] : summary.by_status)
        table.rows.push_back(
            {status_group(status), count_text(totals.jobs), hours_text(totals.time)});
    return table;
}

} // namespace

std::string printer_pcs(const RecordList& records, const std::vector<std::size_t>& jobs) {
    std::set<std::string> pcs;
    for (const std::size_t job : jobs)
        if (std::string pc = records[job].text("VandrelPC"); !pc.empty())
            pcs.insert(std::move(pc));
    std::string text;
    for (const std::string& pc : pcs)
        text += (text.empty() ? "" : ", ") + pc;
    return text.empty() ? "not recorded" : text;
}

std::string report_period(const JobFilter& filter, const WorkbookSummary& shown) {
    if (filter.period)
        return filter_text({.preset = filter.preset, .period = filter.period});
    if (!shown.first_start)
        return "All jobs";
    const std::string first = minute_text(*shown.first_start);
    const std::string last = minute_text(*shown.last_start);
    return "All jobs, started " + first + (last != first ? " to " + last : "");
}

std::string report_filters(const JobFilter& filter) {
    const std::string text =
        filter_text({.status = filter.status, .recipe = filter.recipe, .search = filter.search});
    return text.empty() ? "none" : text;
}

std::vector<std::string> left_out_lines(const std::vector<LeftOutJob>& left_out) {
    if (left_out.empty())
        return {"No job was left out by the run."};
    constexpr std::array reasons = {LeftOutReason::no_job_folder,
                                    LeftOutReason::no_start_or_end_time,
                                    LeftOutReason::zero_duration, LeftOutReason::job_log_gone};
    std::array<std::size_t, reasons.size()> counts{};
    for (const LeftOutJob& job : left_out)
        ++counts[static_cast<std::size_t>(job.reason)];
    std::vector<std::string> lines{count_text(left_out.size()) +
                                   (left_out.size() == 1 ? " job" : " jobs") +
                                   " left out by the run:"};
    for (std::size_t i = 0; i < reasons.size(); ++i)
        if (counts[i] > 0)
            lines.push_back(std::string(reason_text(reasons[i])) + ": " + count_text(counts[i]));
    return lines;
}

std::optional<ReportTable> recipe_status_table(const StatusTable& endings) {
    if (endings.rows.empty())
        return std::nullopt;
    ReportTable table{"How jobs ended, per recipe", {{"Recipe", 2, false}}, {}};
    for (const std::string& status : endings.statuses)
        table.columns.push_back({status, 1, true});
    for (const auto& [recipe, cells] : endings.rows) {
        std::vector<std::string> row = {recipe};
        row.insert(row.end(), cells.begin(), cells.end());
        table.rows.push_back(std::move(row));
    }
    return table;
}

ReportContent report_content(const RecordList& records, const ShownJobs& shown,
                             const JobFilter& filter, const std::vector<LeftOutJob>& left_out,
                             Seconds made_at) {
    ReportContent content;
    content.title = std::string(product_name) + " " + product_version;
    content.subtitle = "Report of the jobs shown";
    content.details = {{"Printer PC", printer_pcs(records, shown.jobs)},
                       {"Period", report_period(filter, shown.summary)},
                       {"Filters", report_filters(filter)},
                       {"Jobs", showing_text(shown.jobs.size(), records.size())},
                       {"Made", minute_text(made_at)}};
    content.figures = shown.figures;
    content.by_recipe = recipe_table(shown.summary);
    content.by_status = status_table(shown.summary);
    content.by_recipe_and_status = recipe_status_table(shown.figures.endings);
    content.left_out = left_out_lines(left_out);
    return content;
}

} // namespace logger
