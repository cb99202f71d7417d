/*
 * Checks the handles of the three standard streams and reopens on NUL those that have none.
 */
#include "startup/standard_streams.h"

#include <windows.h>

#include <cstdio>

namespace logger {

void ensure_standard_streams() {
    const struct {
        DWORD handle;
        FILE* stream;
        const char* mode;
    } streams[] = {{STD_INPUT_HANDLE, stdin, "r"},
                   {STD_OUTPUT_HANDLE, stdout, "w"},
                   {STD_ERROR_HANDLE, stderr, "w"}};
    for (const auto& s : streams) {
        const HANDLE handle = GetStdHandle(s.handle);
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
            // Reopening keeps the same FILE object, so code already using stdout or stderr needs
            // no change.
            if (std::freopen("NUL", s.mode, s.stream) == nullptr)
                continue;
        }
    }
}

} // namespace logger
