#pragma once

#include <functional>
#include <string>

namespace logger::testing {

// Runs an action right after a folder has been listed for the n-th time, between the listing
// and whatever the program does next with the names it got: when the folder is closed. The test
// program takes over closedir() and close() for this, so any listing counts, whoever makes it. One
// action at a time; it runs once and is then forgotten.
void after_listing(const std::string& folder, int n, std::function<void()> action);

// Runs an action right before the program opens `file` with the C library (as it opens every
// file it reads or writes), the first time it does so. A moment named by its file holds whatever
// the reading threads' order: the n-th listing of a folder that every job lists can be any
// job's. Shares the one armed action with after_listing.
void before_opening(const std::string& file, std::function<void()> action);

// Forgets an action that has not run.
void clear_listing_hook();

// "waiting" until the armed action runs, then "ran", or "failed: " + why when it threw.
std::string listing_hook_state();

} // namespace logger::testing
