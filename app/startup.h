#pragma once

namespace logger {

// Binds every standard stream the process was started without to the null device, so that
// what is written to it is discarded instead of landing in a file opened later.
void ensure_standard_streams();

// Qt aborts the process on a fatal message (no display for its platform, for one). Report it
// on standard error and end with status 1 instead.
void exit_on_qt_fatal();

// The exit button: ends the process with status 0.
[[noreturn]] void finish();

} // namespace logger
