#include "results/busy_time.h"

#include <algorithm>

namespace logger {

double BusyTime::share() const {
    if (period <= 0)
        return 0;
    return static_cast<double>(busy) / static_cast<double>(period);
}

BusyIntervals::BusyIntervals(std::vector<PrintInterval> jobs) {
    std::erase_if(jobs, [](const PrintInterval& job) { return job.to < job.from; });
    std::sort(jobs.begin(), jobs.end(),
              [](const PrintInterval& a, const PrintInterval& b) { return a.from < b.from; });
    for (const PrintInterval& job : jobs) {
        // Jobs that touch join too: no idle stretch between them.
        if (!joined_.empty() && job.from <= joined_.back().to)
            joined_.back().to = std::max(joined_.back().to, job.to);
        else
            joined_.push_back(job);
    }
}

BusyTime BusyIntervals::within(const std::optional<Period>& period) const {
    const Period span = period            ? *period
                        : joined_.empty() ? Period{}
                                          : Period{joined_.front().from, joined_.back().to};
    BusyTime busy;
    busy.period = std::max<Seconds>(span.length(), 0);
    if (busy.period == 0)
        return busy;
    const auto idle = [&](Seconds from, Seconds to) {
        if (to - from > busy.longest_idle) {
            busy.longest_idle = to - from;
            busy.idle_from = from;
            busy.idle_to = to;
        }
    };
    // The first interval that ends after the period starts.
    auto job = std::upper_bound(joined_.begin(), joined_.end(), span.from,
                                [](Seconds time, const PrintInterval& j) { return time < j.to; });
    Seconds cursor = span.from;
    for (; job != joined_.end() && job->from < span.to; ++job) {
        // A job of no length marks the span without it but splits no idle stretch.
        if (job->from == job->to)
            continue;
        const Seconds from = std::max(job->from, span.from);
        const Seconds to = std::min(job->to, span.to);
        idle(cursor, from);
        busy.busy += to - from;
        cursor = to;
    }
    idle(cursor, span.to);
    return busy;
}

} // namespace logger
