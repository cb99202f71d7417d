/*
 * Checks the three standard streams and opens the null device for those that are missing, by
 * stream handle on Windows and by descriptor number elsewhere.
 */
#include "standard_streams.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace logger {

void ensure_standard_streams() {
#ifdef _WIN32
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
            if (std::freopen("NUL", s.mode, s.stream) == nullptr)
                continue;
        }
    }
#else
    // Goes upwards, so that the lower descriptors are already taken when open() looks for a free
    // one.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() takes the lowest free descriptor, which is this one.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // If opening for 0 failed, open() for 1 may return 0: that is copied to 1 and closed.
        if (opened != fd && opened != -1) {
            dup2(opened, fd);
            close(opened);
        }
    }
#endif
}

} // namespace logger
