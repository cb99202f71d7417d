#pragma once

namespace logger::testing {

// Asks this program to end as the system does when it shuts down: SIGTERM on POSIX systems; on
// Windows the closing of its console, delivered as the system delivers it, on a thread started
// at the console's control routine.
void request_end_as_the_system_does();

} // namespace logger::testing
