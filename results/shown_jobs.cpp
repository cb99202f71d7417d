/*
 * Narrows the records to the indexes that match a filter, summarises just those and turns the
 * summary into figures. With a period, the jobs of the previous period are summarised the same way
 * and the figures get their comparison.
 */
#include "results/shown_jobs.h"

namespace logger {

ShownJobs shown_jobs(const RecordList& records, const JobIndex& index, const JobFilter& filter,
                     std::size_t jobs_listed, std::size_t jobs_left_out, Seconds now) {
    ShownJobs shown;
    shown.jobs = index.matching(filter);
    shown.summary = summarise_jobs(records, shown.jobs, jobs_listed, jobs_left_out, filter.period);
    shown.figures = summary_figures(shown.summary, now);
    // With no records at all, the sentence from summary_figures stays, as no choice of filter
    // emptied the list.
    if (!shown.figures.has_jobs && filter.narrows() && !records.empty()) {
        shown.figures.sentence =
            "No job matches " + filter_text(filter) + ", so there are no figures or charts.";
        return shown;
    }
    if (filter.period) {
        const PreviousPeriod previous = previous_period(filter.preset, *filter.period);
        const std::vector<std::size_t> before = index.matching(filter, previous.period);
        // The previous period as the busy share's period, as the period shown is its own.
        compare_figures(
            shown.figures, shown.summary,
            summarise_jobs(records, before, jobs_listed, jobs_left_out, previous.period),
            previous.name);
    }
    return shown;
}

} // namespace logger
