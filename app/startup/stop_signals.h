#pragma once

#include "collect/run_observer.h"

namespace logger {

// The requests of the system and the person at the console to end the program, taken as a
// request to stop the run, so that the output folder is never left half written: Ctrl-C and, on
// POSIX systems, SIGINT, SIGTERM and SIGHUP; on Windows Ctrl-Break and the closing of the
// console window, a logoff and a shutdown too. While the jobs are read, the run stops before its
// next job and leaves the output folder as it was; once writing has begun, it finishes writing.
// A closed standard output no longer ends the program (no SIGPIPE): the printing fails, the
// writing goes on. One at a time, for the life of the program's run: it is destroyed once the
// program has finished its output, right before it ends with its status (on Windows, a console
// that is being closed is held until then).
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a request to end has come.
    bool received() const;
    // The exit status that tells the request: 128 + the signal's number (130 for Ctrl-C).
    int exit_status() const;
};

// An observer that passes everything on and asks to stop once a request to end has come.
class StoppingObserver final : public RunObserver {
  public:
    StoppingObserver(RunObserver& inner, const StopSignals& requests)
        : inner_(inner), requests_(requests) {}
    void job_started(std::size_t job, std::size_t jobs) override { inner_.job_started(job, jobs); }
    void writing_started(WritingStep step) override { inner_.writing_started(step); }
    bool stop_requested() override { return requests_.received() || inner_.stop_requested(); }

  private:
    RunObserver& inner_;
    const StopSignals& requests_;
};

} // namespace logger
