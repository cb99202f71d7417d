/*
 * Tells why jobs are missing from the count of those with an estimate: one function counts them by
 * reason, the other words the counts as a note.
 */
#include "results/workbook/estimate_gaps.h"

namespace logger::workbook {

EstimateGaps estimate_gaps(const WorkbookSummary& summary, std::span<const JobRecord> jobs) {
    EstimateGaps gaps;
    for (const JobRecord& job : jobs) {
        // A job with a print time, as the summary counts them, whose estimate stayed text.
        const auto* estimate = job.find_as<std::string>("Initial Time Estimation");
        // An estimate read as a duration is no string and gives null here; an empty text falls
        // under no_estimate.
        if (print_time(job) && estimate != nullptr && !estimate->empty())
            ++gaps.not_a_duration;
    }
    // What remains of the timed jobs: 5 timed, 2 estimated and 1 unreadable leave 2. `jobs` must
    // be those the summary was made from, or the unsigned result could wrap.
    gaps.no_estimate = summary.all.timed - summary.all.estimated - gaps.not_a_duration;
    gaps.ends_before_start = summary.ends_before_start;
    return gaps;
}

std::string estimate_gaps_note(std::size_t jobs, const EstimateGaps& gaps) {
    std::string note;
    const auto add = [&](std::size_t count, const char* one, const char* more) {
        if (count == 0)
            return;
        // The first count above zero opens the note, later ones follow a comma.
        note += (note.empty() ? "of " + std::to_string(jobs) + (jobs == 1 ? " job: " : " jobs: ")
                              : std::string(", ")) +
                std::to_string(count) + (count == 1 ? one : more);
    };
    add(gaps.no_estimate, " has no estimate", " have no estimate");
    add(gaps.not_a_duration, " an estimate that is no duration",
        " an estimate that is no duration");
    add(gaps.ends_before_start, " ends before it starts", " end before they start");
    return note;
}

} // namespace logger::workbook
