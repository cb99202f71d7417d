#pragma once

#include <string>
#include <vector>

namespace logger::testing {

struct ProgramResult {
    int status = -1; // the exit status; -1 when the program did not exit normally
    std::string out; // standard output
    std::string err; // standard error
};

// Runs a program with arguments, standard input empty, and collects what it printed.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments);

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string> text_lines(const std::string& text);

} // namespace logger::testing
