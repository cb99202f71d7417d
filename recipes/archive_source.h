#pragma once

#include <zip.h>

#include <cstdint>
#include <string>
#include <system_error>

// Job archives opened for libzip. What differs between platforms lives in
// archive_source_posix.cpp and archive_source_win32.cpp, one of which the build takes.

namespace logger {

// The archive as a libzip source over a file opened like every other input file (on Windows,
// shared with the programs that may hold it). An archive of up to whole_archive_limit bytes, as
// job archives are, is read whole and served from memory: three system calls for an archive of
// up to 64 KiB, where reading through the file takes a dozen. A file that cannot be opened or read
// throws FileError as InputFile does; a file that libzip refuses gives nullptr, with `error` set.
zip_source_t* open_archive_source(const std::string& archive, zip_error_t* error);
inline constexpr std::uint64_t whole_archive_limit = 1 << 20;

// The same over the file itself, read as libzip asks (the platform's own source).
zip_source_t* open_archive_file_source(const std::string& archive, zip_error_t* error);

// The error code of a system failure that libzip reports for such a source.
std::error_code archive_system_error(int code);

} // namespace logger
