#pragma once

namespace logger {

// Binds every standard stream the process was started without to the null device, so that
// what is written to it is discarded instead of landing in a file opened later.
void ensure_standard_streams();

} // namespace logger
