#include <windows.h>

#include "base/file_system_win32.h"
#include "recipes/archive_source.h"

namespace logger {

// Through a handle, not a C library file: libzip then reads sizes and offsets of 64 bits.
zip_source_t* open_archive_file_source(const std::string& archive, zip_error_t* error) {
    const HANDLE handle = open_read_handle(archive);
    zip_source_t* source = zip_source_win32handle_create(handle, 0, -1, error);
    if (source == nullptr)
        CloseHandle(handle); // otherwise the source closes it
    return source;
}

// libzip reports the common failures of a handle by the C library's codes, and every other one
// as 10000 plus the Windows error code (a sharing or lock violation among them).
std::error_code archive_system_error(int code) {
    constexpr int windows_base = 10000;
    if (code >= windows_base)
        return std::error_code(code - windows_base, std::system_category());
    return std::error_code(code, std::generic_category());
}

} // namespace logger
