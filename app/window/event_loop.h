#pragma once

namespace logger {

// Qt ends the process on a fatal message. Until the event loop runs, such a message means that
// the program could not start (no display for its platform, for one): it is reported on
// standard error as "Logger_mark_2: cannot start: ..." and the process ends with status 1.
// Once the event loop runs, it is a fault of the running program: it is reported as
// "Logger_mark_2: fatal error: ..." and Qt then aborts the process as it always does, so that
// a debugger or the system's crash reporting catches it.
void report_qt_fatal_messages();

// Ends the program with status 0 through the event loop: QApplication::exec() returns 0 once
// the current event has been handled.
void finish();

} // namespace logger
