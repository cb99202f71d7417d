#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/text_panel.h"
#include "collect/run_folders.h"
#include "collect/run_observer.h"
#include "domain/job_record.h"
#include "domain/run_summary.h"
#include "results/workbook_summary.h"

namespace logger {

// What a run did, and the figures of the jobs it kept: the statistics workbook's summary,
// computed once for the workbook and for whoever shows the results (empty when the run stopped
// before writing).
struct RunResults : RunSummary {
    WorkbookSummary figures;
    // Each kept job's folder, in the order of the records.
    std::vector<std::string> job_folders{};
};

// One collection run. Folders that check_run_folders refuses end it before anything is read or
// written. The record list is cleared first; the run adds a record for each job it
// keeps, then the totals. A failure that the run does not handle ends it and is thrown on. The
// result tells how many job logs were listed and kept, why each of the others was left out, and
// the figures of the kept jobs.
RunResults logic(const RunFolders& folders, RecordList& records, TextPanel& panel);

// How a run goes, beyond its folders.
struct RunOptions {
    // The local date and time now, which dates the run in the workbook; without it the workbook
    // says nothing of when the run was made, and the same jobs give the same bytes.
    std::optional<Seconds> started_at = std::nullopt;
    // The threads that read the jobs side by side, at most max_reading_threads: 0 for the
    // number in the environment variable LOGGER_READING_THREADS where it holds one (so that a
    // whole test suite, or an operator, can set the number for every run), else for as many as
    // the machine has cores. Whatever their number, the run says and writes the same.
    unsigned reading_threads = 0;
};
inline constexpr unsigned max_reading_threads = 8;
inline constexpr const char* reading_threads_variable = "LOGGER_READING_THREADS";

// The number of threads that a run with these options reads on: {.reading_threads = 3} gives 3;
// {} gives 2 where LOGGER_READING_THREADS is "2", and the number of cores (at most 8) where the
// variable is unset or holds no number ("", "two", "2 ").
unsigned reading_threads(const RunOptions& options);

// The same, telling the observer of each job and writing step as the run reaches it, and
// stopping at the next job boundary once it asks to (the result then says so).
RunResults logic(const RunFolders& folders, RecordList& records, TextPanel& panel,
                 RunObserver& observer, const RunOptions& options = {});

} // namespace logger
