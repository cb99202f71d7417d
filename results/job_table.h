#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "domain/job_record.h"

namespace logger {

// The table of jobs as the window lists them: a row for each kept job (the totals row is no row),
// a column for each field of the job logs, and one computed column, the real time against the
// estimate. Cells read as in statistics.csv; sorting goes by what a cell stands for.

// The computed column: the print time as a share of the initial estimate.
inline constexpr const char* real_against_estimate = "Real time / estimate";

// The columns shown before any choice, in their order: the job, when it ran, how long against
// its estimate, how it ended, its recipe and its conductor share.
std::vector<std::string> shown_job_columns();

// Every column the jobs have: the shown ones first, then every other field of the records, in
// the order of their first occurrence (as statistics.csv orders them).
std::vector<std::string> job_columns(const RecordList& jobs);

// A cell's text, as statistics.csv has it; for the real time against the estimate, a whole
// percentage ("113 %"), empty when the job has no estimate above zero or no print time.
std::string job_cell_text(const JobRecord& job, const std::string& column);

// What a cell is sorted by: nothing (an empty cell), a number (date-times and durations by
// their seconds, a job that ends before it starts by its negative time; counts and percentages
// by their value; a text that is a plain number by that number), or a text, in the workbook's
// A-to-Z order.
using JobSortKey = std::variant<std::monostate, double, std::string>;
JobSortKey job_sort_key(const JobRecord& job, const std::string& column);

// Whether a comes before b, ascending or not; empty cells come last either way, and numbers
// before texts in a column that holds both.
bool sorts_before(const JobSortKey& a, const JobSortKey& b, bool ascending);

// The rows (indexes into jobs) sorted by the column, stably: rows that tie keep their order.
void sort_job_rows(std::vector<std::size_t>& rows, const RecordList& jobs,
                   const std::string& column, bool ascending);

} // namespace logger
