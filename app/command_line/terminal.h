#pragma once

namespace logger {

// Whether standard error is shown on a terminal (a console on Windows), and not a file, a pipe
// or the null device.
bool standard_error_is_terminal();

} // namespace logger
