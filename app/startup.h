#pragma once

#include "standard_streams.h"

namespace logger {

// Qt aborts the process on a fatal message (no display for its platform, for one). Report it
// on standard error and end with status 1 instead.
void exit_on_qt_fatal();

// The exit button: ends the process with status 0.
[[noreturn]] void finish();

} // namespace logger
