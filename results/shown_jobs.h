#pragma once

#include <cstddef>
#include <vector>

#include "results/job_filter.h"
#include "results/summary_figures.h"
#include "results/workbook_summary.h"

namespace logger {

// The jobs that a filter shows of a run, and their figures, by the workbook summary's own
// computation: with nothing narrowed they are the workbook's figures. With a period, the chart
// of hours covers the whole period and each figure is compared with the previous period; where
// no job is shown, a sentence says which choice left none.
struct ShownJobs {
    std::vector<std::size_t> jobs; // indexes into the records, in record order
    WorkbookSummary summary;
    SummaryFigures figures;
};

// `now` is the local calendar time, as summary_figures takes it.
ShownJobs shown_jobs(const RecordList& records, const JobIndex& index, const JobFilter& filter,
                     std::size_t jobs_listed, std::size_t jobs_left_out, Seconds now);

} // namespace logger
