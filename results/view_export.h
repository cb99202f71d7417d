#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "domain/job_record.h"
#include "domain/run_summary.h"
#include "domain/statistics_table.h"
#include "results/job_filter.h"
#include "results/workbook_summary.h"

namespace logger {

// The jobs that a view shows, written to a file the operator chose: a CSV file in the columns,
// order and format of statistics.csv, or a workbook as statistics.xlsx is.

enum class ExportForm { csv, workbook };

// The form that the file's name asks for, by its ending in any case: ".csv" or ".xlsx". Another
// ending throws std::invalid_argument:
//   "cannot export to 'C:/x/jobs.txt': the file name must end in .csv (a CSV file) or .xlsx
//    (a workbook)"
ExportForm export_form(const std::string& path);

// Throws std::invalid_argument, before anything is written, for a path that an export refuses:
// one of another form (as export_form), or one in the output folder, which would go with the
// next run:
//   "cannot export to 'C:/output/jobs.csv': it lies in the output folder 'C:/output/', and each
//    run empties that folder"
void check_export_path(const std::string& path, const std::string& output_folder);

// The shown jobs (`rows`, indexes into `records`, in record order) copied out, with the totals
// row that a run makes for them: "Time spent" the sum of their times, negative ones included.
struct ExportedTable {
    RecordList jobs;
    JobRecord totals;

    StatisticsTable table() const { return {jobs, totals}; }
};
ExportedTable exported_table(const RecordList& records, std::span<const std::size_t> rows);

// The title of an exported workbook's Summary: the run's title, then what the filter chooses,
// where it narrows anything:
//   "Print-log collector 2.0.0: 3 jobs started 2023-05-04 10:20 to 2023-05-08 09:00 — status
//    Aborted"
std::string export_title(const WorkbookSummary& summary, const JobFilter& filter,
                         std::optional<Seconds> run_started);

// The name of a file to propose for an export, without a folder: the jobs of one calendar month,
// of one day, of other days, or of any day.
//   "print jobs 2026-12.csv", "print jobs 2026-12-24.csv",
//   "print jobs 2026-12-01 to 2026-12-14.csv", "print jobs.csv"
std::string export_file_name(const JobFilter& filter);

// Writes the shown jobs to `path`, whole or not at all, in the form its name asks for; a
// workbook's figures are those of the shown jobs as the view computes them, with the run's
// counts of job logs listed and left out. Refuses what check_export_path refuses; a file that
// cannot be written throws naming it, one that another program holds open as
//   "cannot write 'C:/x/jobs.xlsx': File already open, please close the file and try again"
// Returns the number of jobs written.
std::size_t export_view(const RecordList& records, std::span<const std::size_t> rows,
                        const JobFilter& filter, const RunSummary& run, const std::string& path,
                        const std::string& output_folder);

} // namespace logger
