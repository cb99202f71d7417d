/*
 * Compares each job with the last one shown, whose percent and time change only when a job is
 * shown.
 */
#include "collect/progress_pacer.h"

namespace logger {

bool ProgressPacer::due(std::size_t job, std::size_t jobs) {
    // Rounded down: job 67 of 3400 still gives 1. Zero jobs must not divide.
    const std::size_t percent = jobs == 0 ? 100 : job * 100 / jobs;
    const Clock::time_point now = Clock::now();
    const bool show =
        !shown_any_ || job >= jobs || percent != shown_percent_ || now - shown_at_ >= interval_;
    if (show) {
        shown_any_ = true;
        shown_percent_ = percent;
        shown_at_ = now;
    }
    return show;
}

} // namespace logger
