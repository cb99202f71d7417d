#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "base/whole_file.h"
#include "domain/job_record.h"
#include "domain/run_summary.h"
#include "domain/statistics_table.h"
#include "results/workbook_summary.h"

namespace logger {

// folder + "/" + "statistics.xlsx", without a second "/" when the folder ends with one.
std::string workbook_path(const std::string& folder);

// Writes the statistics workbook workbook_path(folder) for a spreadsheet program:
//   "Summary"    a title (the program, when the run was made, the jobs' period), the run in
//                figures, and tables by finish status and by recipe;
//   "Timeline"   jobs and print hours by week, and beside them by month when the jobs span more
//                than 53 ISO weeks (longer than a year's weeks);
//   "Charts"     hours by week (or month) and by recipe, and estimated against real time, one
//                chart a printed page;
//   "Jobs"       the statistics table as statistics.csv holds it, in typed cells;
//   "Estimates"  every job with both an initial time estimation above zero and a print time,
//                in hours (the scatter chart's data);
//   "Left out"   the job logs that the run listed and did not collect, with their reasons.
// `table` is the statistics table: the collected jobs and the totals record; `run` says how
// many job logs the run listed and which it left out. The workbook
// is written whole or not at all (a temporary file beside it, then one rename). A workbook
// that another program holds open fails with "File already open, please close the file and
// try again" and stays as it was; other failures throw an exception naming the file.
void save_workbook(const StatisticsTable& table, const RunSummary& run, const std::string& folder);

// save_workbook in two steps, with the summary of the table's jobs computed already
// (summarise_jobs over the table's jobs, with the run's counts), so that the workbook can be
// written while other files are and still be put in place after them: the constructor writes
// the workbook to its temporary file (and fails as save_workbook fails), put_in_place()
// renames it to statistics.xlsx, and a draft that is not put in place is removed.
class WorkbookDraft {
  public:
    WorkbookDraft(const StatisticsTable& table, const RunSummary& run,
                  const WorkbookSummary& summary, const std::string& folder);

    // The same workbook written to a file of the caller's choice (a path that ends in ".xlsx"),
    // its Summary headed by a title of the caller's:
    //   WorkbookDraft(table, run, summary, WorkbookFile{"/home/ops/jobs.xlsx", title})
    struct WorkbookFile {
        std::string path;
        std::string title;
    };
    WorkbookDraft(const StatisticsTable& table, const RunSummary& run,
                  const WorkbookSummary& summary, const WorkbookFile& file);

    void put_in_place();

  private:
    WholeFile file_;
};

} // namespace logger
