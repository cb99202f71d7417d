#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "domain/job_record.h"
#include "results/workbook_summary.h"

namespace logger::workbook {

// The jobs that the Summary's "Jobs with an estimate" leaves out, by why; with the jobs it
// counts they make up every job collected.
struct EstimateGaps {
    std::size_t no_estimate = 0;       // a print time, no time-estimation log or one of 0:00:00
    std::size_t not_a_duration = 0;    // a print time, an estimate text that is no duration
    std::size_t ends_before_start = 0; // no print time, whatever the estimate
};

// From the summary of `jobs`: it counts the jobs with an estimate and those without a print time,
// the jobs tell which estimates are texts that no duration was read from ("5025").
EstimateGaps estimate_gaps(const WorkbookSummary& summary, std::span<const JobRecord> jobs);

// The note beside the count, or "" when it leaves none out:
//   "of 6 jobs: 2 have no estimate, 1 an estimate that is no duration, 1 ends before it starts"
//   "of 4 jobs: 1 has no estimate, 2 end before they start"
std::string estimate_gaps_note(std::size_t jobs, const EstimateGaps& gaps);

} // namespace logger::workbook
