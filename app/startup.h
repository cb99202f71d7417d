#pragma once

#include "standard_streams.h"

namespace logger {

// Qt aborts the process on a fatal message (no display for its platform, for one). Report it
// on standard error and end with status 1 instead.
void exit_on_qt_fatal();

// Ends the program with status 0 through the event loop: QApplication::exec() returns 0 once
// the current event has been handled.
void finish();

} // namespace logger
