#pragma once

#include <string>
#include <vector>

#include "support/run_program.h"

#include <windows.h>

namespace logger::testing {

// A program started as run_program starts it, without waiting for it, so that a test can step in
// while it runs (Windows): standard input empty, standard output and standard error to the
// handles given, which the program inherits. Its process handle is closed with it.
class StartedProgram {
  public:
    StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                   HANDLE out, HANDLE err);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    HANDLE process() const { return process_; }
    // Waits for the program to end: its exit status (nothing captured).
    ProgramResult wait() const;

  private:
    HANDLE process_ = nullptr;
};

} // namespace logger::testing
