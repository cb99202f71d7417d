#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace logger::testing {

// A program started as run_program starts it, without waiting for it, so that a test can step in
// while it runs (POSIX): standard input empty, standard output and standard error to the open
// descriptors given.
pid_t start_program(const std::string& program, const std::vector<std::string>& arguments, int out,
                    int err);

// Waits for a program started so: its exit status or the signal that ended it (nothing
// captured).
ProgramResult wait_for_program(pid_t program);

} // namespace logger::testing
