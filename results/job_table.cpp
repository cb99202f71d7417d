#include "results/job_table.h"

#include <algorithm>
#include <cmath>

#include "results/text_order.h"
#include "results/workbook_cells.h"

namespace logger {
namespace {

// The print time as a share of an estimate above zero; none for a job without either, or one
// that ends before it starts.
std::optional<double> share_of_estimate(const JobRecord& job) {
    const auto* time = job.find_as<Duration>("Time spent");
    const auto* estimate = job.find_as<Duration>("Initial Time Estimation");
    if (time == nullptr || estimate == nullptr || estimate->seconds <= 0 || time->seconds < 0)
        return std::nullopt;
    return static_cast<double>(time->seconds) / static_cast<double>(estimate->seconds);
}

struct KeyOf {
    JobSortKey operator()(const std::string& text) const {
        if (text.empty())
            return std::monostate{};
        if (const auto number = plain_number(text))
            return *number;
        return text;
    }
    JobSortKey operator()(double number) const { return number; }
    JobSortKey operator()(const Duration& duration) const {
        return static_cast<double>(duration.seconds);
    }
    JobSortKey operator()(const DateTime& time) const { return static_cast<double>(time.seconds); }
    JobSortKey operator()(const Count& count) const { return static_cast<double>(count.count); }
    JobSortKey operator()(NoRecipe) const { return value_text(NoRecipe{}); }
};

} // namespace

std::vector<std::string> shown_job_columns() {
    return {
        "File Name",           "StartTime",     "End Time", "Time spent", "Initial Time Estimation",
        real_against_estimate, "Finish Status", "Recipe",   "Percentage"};
}

std::vector<std::string> job_columns(const RecordList& jobs) {
    std::vector<std::string> columns = shown_job_columns();
    for (const JobRecord& job : jobs)
        for (const auto& [name, value] : job.fields())
            if (std::find(columns.begin(), columns.end(), name) == columns.end())
                columns.push_back(name);
    return columns;
}

std::string job_cell_text(const JobRecord& job, const std::string& column) {
    if (column != real_against_estimate)
        return job.text(column);
    const auto share = share_of_estimate(job);
    if (!share)
        return {};
    return std::to_string(std::llround(*share * 100)) + " %";
}

JobSortKey job_sort_key(const JobRecord& job, const std::string& column) {
    if (column == real_against_estimate) {
        if (const auto share = share_of_estimate(job))
            return *share;
        return std::monostate{};
    }
    const FieldValue* value = job.find(column);
    if (value == nullptr)
        return std::monostate{};
    return std::visit(KeyOf{}, *value);
}

bool sorts_before(const JobSortKey& a, const JobSortKey& b, bool ascending) {
    if (std::holds_alternative<std::monostate>(a))
        return false;
    if (std::holds_alternative<std::monostate>(b))
        return true;
    const auto* a_number = std::get_if<double>(&a);
    const auto* b_number = std::get_if<double>(&b);
    if (a_number != nullptr && b_number != nullptr)
        return ascending ? *a_number < *b_number : *b_number < *a_number;
    if (a_number != nullptr || b_number != nullptr)
        return a_number != nullptr;
    const std::string& a_text = std::get<std::string>(a);
    const std::string& b_text = std::get<std::string>(b);
    return ascending ? sorts_before(a_text, b_text) : sorts_before(b_text, a_text);
}

void sort_job_rows(std::vector<std::size_t>& rows, const RecordList& jobs,
                   const std::string& column, bool ascending) {
    // Each row's key once, not once for each comparison.
    std::vector<std::pair<JobSortKey, std::size_t>> keyed;
    keyed.reserve(rows.size());
    for (const std::size_t row : rows)
        keyed.emplace_back(job_sort_key(jobs[row], column), row);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        return sorts_before(a.first, b.first, ascending);
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
}

} // namespace logger
