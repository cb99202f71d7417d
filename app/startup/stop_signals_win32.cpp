// The console's control events. Ctrl-C and Ctrl-Break are handled and the program goes on. For
// the closing of the console window, a logoff and a shutdown, the system ends the program as
// soon as the handler returns (with status 0 under Wine, as if the run had succeeded), and
// after about five seconds at the latest. So the handler, which runs on a thread of its own,
// holds the program until it has finished its output, and then never returns: the program's
// own end, with its own status, ends that thread too.

#include <windows.h>

#include <atomic>

#include "startup/stop_signals.h"

namespace logger {
namespace {

std::atomic<int> received_status = 0;
// Set once the program has finished its output. Never closed: the handler may be waiting on it
// when the program ends.
HANDLE program_ending = nullptr;

BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        received_status = 128 + 2; // as SIGINT
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        received_status = 128 + 1; // as SIGHUP
        // The system does not wait longer than this; past it, the staging of the output keeps
        // the previous output or the new one whole.
        if (WaitForSingleObject(program_ending, 5000) == WAIT_OBJECT_0)
            Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

StopSignals::StopSignals() {
    if (program_ending != nullptr)
        return;
    program_ending = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

// The handler stays: taking it away would wait for the handler that holds the program, since
// the system calls handlers under the lock that guards their list.
StopSignals::~StopSignals() {
    SetEvent(program_ending);
}

bool StopSignals::received() const {
    return received_status != 0;
}

int StopSignals::exit_status() const {
    return received_status;
}

} // namespace logger
