/*
 * Probes a file for a lock by opening it for writing and closing it at once.
 */
#include "results/held_open.h"

#include <windows.h>

#include "sources/file_system.h"

namespace logger {

bool held_open_elsewhere(const std::string& path) {
    const HANDLE handle = CreateFileW(to_path(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    // A missing file or a denied access also fails the open, but counts as not held.
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace logger
