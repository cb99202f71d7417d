#pragma once

#include <zip.h>

#include <string>
#include <system_error>

// Job archives opened for libzip. What differs between platforms lives in
// archive_source_posix.cpp and archive_source_win32.cpp, one of which the build takes.

namespace logger {

// The archive as a libzip source over a file opened like every other input file (on Windows,
// shared with the programs that may hold it). A file that cannot be opened throws FileError as
// open_file does; a file that libzip refuses gives nullptr, with `error` set.
zip_source_t* open_archive_source(const std::string& archive, zip_error_t* error);

// The error code of a system failure that libzip reports for such a source.
std::error_code archive_system_error(int code);

} // namespace logger
