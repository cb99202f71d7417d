#pragma once

// What the Windows-only parts of the core share with file_system_win32.cpp.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace logger {

// A Windows file handle (HANDLE) opened for reading with full sharing, as open_file opens files
// for reading; the caller closes it. Failures throw FileError as open_file does.
void* open_read_handle(const std::string& path);

// Another program holds the file open and does not share it as asked.
inline bool is_held(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Virus scanners, search indexers and cloud-sync clients open a file for a moment after it is
// written or listed. A failure that such a hold gives is tried again, with a growing pause, for
// about two seconds before it counts; any other result is returned at once.
template <typename Attempt, typename Transient>
DWORD with_brief_holds_waited_out(Attempt attempt, Transient transient) {
    using namespace std::chrono_literals;
    auto pause = 10ms;
    auto waited = 0ms;
    for (;;) {
        const DWORD error = attempt();
        if (error == ERROR_SUCCESS || !transient(error) || waited >= 2000ms)
            return error;
        std::this_thread::sleep_for(pause);
        waited += pause;
        pause = std::min(pause * 2, 500ms);
    }
}

} // namespace logger
