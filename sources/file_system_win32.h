#pragma once

// What the Windows-only parts of the core share with file_system_win32.cpp.

#include <string>

namespace logger {

// A Windows file handle (HANDLE) opened for reading with full sharing, as open_file opens files
// for reading; the caller closes it. Failures throw FileError as open_file does.
void* open_read_handle(const std::string& path);

} // namespace logger
