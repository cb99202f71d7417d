/*
 * Ignores both arguments and returns at once, so a run goes on unheld.
 */
#include "run_hold.h"

namespace logger::testing {

void hold_before_opening(const std::string&, std::atomic<bool>&) {}

} // namespace logger::testing
