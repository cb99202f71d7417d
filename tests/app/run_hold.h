#pragma once

#include <atomic>
#include <string>

namespace logger::testing {

// Holds a collection run right before it opens the job log `job_log` until `released` is true
// (set it, then notify it): a run whose last job log is held cannot end before the test has
// stepped in, however fast its reading threads are. Where the program cannot step into its own
// file accesses (Windows), nothing is held.
void hold_before_opening(const std::string& job_log, std::atomic<bool>& released);

} // namespace logger::testing
