#pragma once

#include <xlsxwriter.h>

#include <optional>
#include <span>
#include <vector>

#include "domain/job_record.h"
#include "domain/run_summary.h"
#include "domain/statistics_table.h"
#include "results/workbook/formats.h"
#include "results/workbook/sheet.h"
#include "results/workbook_summary.h"

// The writers of the workbook's sheets, one file each. A sheet's rows are written in order, top
// to bottom: the library keeps only the current row.

namespace logger::workbook {

// Where one of the summary's tables stands, for its chart.
struct TableRows {
    lxw_row_t first = 0; // first row of data, below the header
    lxw_row_t last = 0;
    lxw_col_t col = 0; // its first column, which names the rows
};

// "Summary" (summary_sheet.cpp): the title, the figures, then the tables by finish status and by
// recipe, at the sheet's normal size, its header row heading each page that it runs on to; below
// them how busy the printer was and the table of recipes by finish status. Returns the rows of
// the recipe table, which its chart plots.
TableRows write_summary(Sheet& sheet, const WorkbookSummary& summary,
                        std::span<const JobRecord> jobs, const JobRecord& totals_record,
                        const std::string& title, const Formats& formats);

// "Timeline" (timeline_sheet.cpp): the jobs, print hours and busy share of every week, and beside
// them of every month when the jobs span more than 53 ISO weeks (longer than a year's weeks),
// under one header row that stays in view and is printed on every page. Returns the rows that the
// time chart plots: the months when it is by month, else the weeks.
TableRows write_timeline(Sheet& sheet, const WorkbookSummary& summary);

// "Jobs" (jobs_sheet.cpp): the statistics table, one typed row per record, the totals record
// last.
void write_jobs(Sheet& sheet, const StatisticsTable& table, const Formats& formats);

// "Estimates" (estimates_sheet.cpp): every job with both times, in hours, for the scatter chart
// and for reading job by job, and the two points of the chart's line "estimate = real time".
void write_estimates(Sheet& sheet, const WorkbookSummary& summary, std::span<const JobRecord> jobs);

// Where the line "estimate = real time" is on "Estimates", beside the jobs (columns E and F,
// rows 2 and 3).
inline constexpr lxw_col_t line_col = 4;

// The hours that both axes of the scatter chart run to: the longest time, whole hours.
double scatter_top(const WorkbookSummary& summary);

// "Left out" (left_out_sheet.cpp): the job logs that the run listed and did not collect, with
// their reasons.
void write_left_out(Sheet& sheet, const std::vector<LeftOutJob>& left_out);

} // namespace logger::workbook
