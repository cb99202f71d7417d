/*
 * Turns SIGINT, SIGTERM and SIGHUP into a request that the program polls for, and ignores SIGPIPE,
 * while a StopSignals object lives. The saved actions are shared by the process, so objects must
 * not overlap.
 */
#include <signal.h>

#include <array>
#include <csignal>

#include "startup/stop_signals.h"

namespace logger {
namespace {

constexpr std::array<int, 3> stopping_signals = {SIGINT, SIGTERM, SIGHUP};

// Zero means none; a later signal overwrites an earlier one, and nothing resets it.
volatile std::sig_atomic_t received_signal = 0;
std::array<struct sigaction, stopping_signals.size()> previous_actions;
struct sigaction previous_pipe_action;

extern "C" void on_stopping_signal(int number) {
    received_signal = number;
}

} // namespace

StopSignals::StopSignals() {
    struct sigaction action = {};
    action.sa_handler = on_stopping_signal;
    sigemptyset(&action.sa_mask);
    // System calls go on after the handler: the run looks at the request at its next job.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < stopping_signals.size(); ++i)
        sigaction(stopping_signals[i], &action, &previous_actions[i]);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // A write to a closed pipe now fails with EPIPE instead of ending the process.
    sigaction(SIGPIPE, &ignore, &previous_pipe_action);
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < stopping_signals.size(); ++i)
        sigaction(stopping_signals[i], &previous_actions[i], nullptr);
    sigaction(SIGPIPE, &previous_pipe_action, nullptr);
}

bool StopSignals::received() const {
    return received_signal != 0;
}

int StopSignals::exit_status() const {
    // SIGTERM, 15, gives 143; meaningful only once received() is true.
    return 128 + received_signal;
}

} // namespace logger
