#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collect/collection_run.h"
#include "results/job_filter.h"

namespace logger {

// The options that narrow collect_logs' --summary figures and its --export to a period (--period,
// or --from and --to), a finish status, a recipe (or none) and a search, as the command line gave
// them, each checked as it comes and all of them together before the run.
class NarrowingOptions {
  public:
    static bool takes_value(std::string_view option);
    static bool is_flag(std::string_view option);

    // What is wrong with the option and its value, or nothing:
    //   take("--period", "last-fortnight") -> "--period 'last-fortnight' is not a period: all, ..."
    std::optional<std::string> take(std::string_view option, const std::string& value = {});

    bool given() const { return !given_.empty(); }

    // What is wrong with the options taken together, or nothing; `narrowed` says whether
    // --summary or --export takes them, `today` is any time of today.
    std::optional<std::string> check(bool narrowed, Seconds today) const;

    // The filter over the run's jobs, its period placed around `now` (local calendar time):
    // --from alone runs to today, --to alone from the jobs' first start (or its own day). Without
    // options, a filter that keeps every job.
    JobFilter filter(std::optional<Seconds> first_start, Seconds now) const;

  private:
    bool has(std::string_view option) const;

    std::vector<std::string> given_;
    std::optional<PeriodPreset> preset_;
    std::optional<Seconds> from_;
    std::optional<Seconds> to_;
    JobFilter filter_;
};

// The --summary lines of the jobs that the options keep: which they are and how many
//   "Jobs shown: Last month (1 Dec 2026 to 31 Dec 2026): Showing 42 of 10,000 jobs"
// then their figures, compared with the period before where a period is set.
std::vector<std::string> narrowed_figure_lines(const RunResults& result, const RecordList& jobs,
                                               const JobIndex& index, const JobFilter& filter,
                                               Seconds now);

} // namespace logger
