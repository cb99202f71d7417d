// The console's control events. Ctrl-C and Ctrl-Break are handled and the program goes on; for
// the closing of the console window, a logoff and a shutdown, Windows ends the program once the
// handler returns (and after about five seconds at the latest), so the handler holds it until
// the run is over and its output whole.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "stop_signals.h"

namespace logger {
namespace {

std::atomic<int> received_status = 0;
std::mutex over_mutex;
std::condition_variable over_changed;
bool over = false;

BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        received_status = 128 + 2; // as SIGINT
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: {
        received_status = 128 + 1; // as SIGHUP
        std::unique_lock lock(over_mutex);
        // Windows does not wait longer than this.
        over_changed.wait_for(lock, std::chrono::seconds(5), [] { return over; });
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

StopSignals::StopSignals() {
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

StopSignals::~StopSignals() {
    run_over();
    SetConsoleCtrlHandler(on_console_event, FALSE);
}

bool StopSignals::received() const {
    return received_status != 0;
}

int StopSignals::exit_status() const {
    return received_status;
}

void StopSignals::run_over() {
    {
        const std::lock_guard lock(over_mutex);
        over = true;
    }
    over_changed.notify_all();
}

} // namespace logger
