/*
 * Builds the lines that sum up a run: the counts, then the jobs left out with their reasons, then
 * the workbook's path if there is one. The caller gets plain lines without line ends.
 */
#include "base/run_summary.h"

#include <algorithm>

namespace logger {

std::string_view reason_text(LeftOutReason reason) {
    switch (reason) {
    case LeftOutReason::no_job_folder:
        return "no job folder";
    case LeftOutReason::no_start_or_end_time:
        return "no start or end time";
    case LeftOutReason::zero_duration:
        return "zero duration";
    case LeftOutReason::job_log_gone:
        return "job log gone";
    }
    // Reached only by a value outside the listed reasons; a new reason needs its own case above.
    return "";
}

std::vector<std::string> summary_lines(const RunSummary& summary) {
    std::vector<std::string> lines = {"Collected " + std::to_string(summary.jobs_kept) + " of " +
                                      std::to_string(summary.jobs_listed) + " job logs."};
    // With a limit of 10, 13 jobs left out give ten named lines and "and 3 more"; exactly 10 give
    // no such line.
    const std::size_t named = std::min(summary.left_out.size(), summary_named_jobs);
    for (std::size_t i = 0; i < named; ++i) {
        const LeftOutJob& job = summary.left_out[i];
        lines.push_back(job.job_name + ": " + std::string(reason_text(job.reason)));
    }
    if (summary.left_out.size() > named)
        lines.push_back("and " + std::to_string(summary.left_out.size() - named) + " more");
    if (!summary.workbook.empty())
        lines.push_back("Statistics workbook: " + summary.workbook);
    return lines;
}

} // namespace logger
