/*
 * Ignores progress and lets the run go on by default, so an observer overrides only what it needs.
 */
#include "collect/run_observer.h"

namespace logger {

void RunObserver::job_started(std::size_t, std::size_t) {}

void RunObserver::writing_started(WritingStep) {}

bool RunObserver::stop_requested() {
    return false;
}

std::string job_text(std::size_t job, std::size_t jobs) {
    return "job " + std::to_string(job) + " of " + std::to_string(jobs);
}

std::string writing_text(WritingStep step) {
    switch (step) {
    case WritingStep::statistics:
        return "writing statistics";
    case WritingStep::recipes:
        return "copying recipes";
    }
    // Reached only by a value that is no named step.
    return {};
}

} // namespace logger
