#pragma once

#include <optional>
#include <vector>

#include "base/date_time.h"
#include "results/job_period.h"

namespace logger {

// How much of a period the printer spent printing: the jobs' start-to-end intervals joined, so
// that jobs which overlap count once, and cut at the period's edges.

// One job's printing, from its "StartTime" to its "End Time".
struct PrintInterval {
    Seconds from = 0;
    Seconds to = 0;
};

struct BusyTime {
    Seconds period = 0; // the period's length
    Seconds busy = 0;   // within it, some job printing
    // The longest stretch without a job, between two jobs or between an edge of the period and
    // the first or last job; the earliest of equal ones. No stretch in a period busy throughout.
    Seconds longest_idle = 0;
    std::optional<Seconds> idle_from, idle_to;

    // Busy over the period's length: 0.65 for 65 %; 0 for a period of no length.
    double share() const;
    Seconds idle() const { return period - busy; }
};

// The union of some jobs' intervals, which answers for any period.
class BusyIntervals {
  public:
    // Intervals that end before they start are left out.
    explicit BusyIntervals(std::vector<PrintInterval> jobs);

    // No interval at all: no busy time to tell.
    bool empty() const { return joined_.empty(); }

    // Within a period; without one, from the first start to the last end.
    //   jobs 08:00-10:00 and 09:00-12:00 in 06:00-18:00 -> busy 4 h of 12,
    //   longest idle 6 h from 12:00 to 18:00
    BusyTime within(const std::optional<Period>& period) const;

  private:
    std::vector<PrintInterval> joined_; // apart from each other, in order
};

inline BusyTime busy_time(std::vector<PrintInterval> jobs, const std::optional<Period>& period) {
    return BusyIntervals(std::move(jobs)).within(period);
}

} // namespace logger
