/*
 * Hands before_opening an action that blocks for as long as the flag is false.
 */
#include "run_hold.h"

#include "support/listing_hook.h"

namespace logger::testing {

void hold_before_opening(const std::string& job_log, std::atomic<bool>& released) {
    before_opening(job_log, [&released] { released.wait(false); });
}

} // namespace logger::testing
