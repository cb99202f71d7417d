#pragma once

namespace logger::testing {

// Asks this program to end as the system does when it shuts down: SIGTERM on POSIX systems; on
// Windows the closing of its console, delivered as the system delivers it, on a thread started
// at the console's control routine.
void request_end_as_the_system_does();

#ifdef _WIN32
// Starts a thread in the process at the console's control routine with the event, as Windows
// delivers a console's events to each of its programs; the thread's handle, or nullptr.
void* deliver_console_event(void* process, unsigned long event);
#endif

} // namespace logger::testing
