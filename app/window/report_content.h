#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/job_record.h"
#include "domain/run_summary.h"
#include "results/job_filter.h"
#include "results/shown_jobs.h"

namespace logger {

// What a printed report of the jobs shown says, as texts; report_document lays it out on pages.

// A table of the report: a header and rows of cells, each column a share of the page's width.
struct ReportTable {
    struct Column {
        std::string name;
        double width = 1;     // its share of the page's width
        bool numbers = false; // right-aligned
    };
    std::string title; // "Jobs per recipe"
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
};

struct ReportContent {
    std::string title;    // "Print-log collector 2.0.0"
    std::string subtitle; // "Report of the jobs shown"
    // The title block's lines, name and value: {"Printer PC", "PC-1, PC-2"}, {"Period", ...}.
    std::vector<std::pair<std::string, std::string>> details;
    SummaryFigures figures; // the headline figures and the two charts
    ReportTable by_recipe;
    ReportTable by_status;
    std::optional<ReportTable> by_recipe_and_status;
    // The jobs that the run left out: a line for their number, then one per reason.
    std::vector<std::string> left_out;
};

// The report of the jobs that `filter` shows of a run's records, made at the local calendar time
// `made_at`; `left_out` is the run's list of the job logs it left out.
ReportContent report_content(const RecordList& records, const ShownJobs& shown,
                             const JobFilter& filter, const std::vector<LeftOutJob>& left_out,
                             Seconds made_at);

// The distinct printer PCs ("VandrelPC") of the jobs, A to Z: "PC-1, PC-2"; "not recorded"
// where no job names one.
std::string printer_pcs(const RecordList& records, const std::vector<std::size_t>& jobs);

// The period in words: filter_text of the period alone ("Last month (1 Dec 2026 to 31 Dec
// 2026)"), or without one "All jobs, started 2023-05-04 10:20 to 2023-05-08 09:00".
std::string report_period(const JobFilter& filter, const WorkbookSummary& shown);

// The status, recipe and search chosen, as filter_text writes them; "none" without any.
std::string report_filters(const JobFilter& filter);

// "1 job left out by the run:", then "  no start or end time: 1" for each reason in the order of
// LeftOutReason; "No job was left out by the run." alone without any.
std::vector<std::string> left_out_lines(const std::vector<LeftOutJob>& left_out);

// How each recipe's jobs ended: a row per recipe group, a column per finish status, cells as the
// window's table has them ("3 jobs, 4.5 h"); none without jobs.
std::optional<ReportTable> recipe_status_table(const StatusTable& endings);

} // namespace logger
