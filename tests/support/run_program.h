#pragma once

#include <string>
#include <vector>

namespace logger::testing {

struct ProgramResult {
    int status = -1; // the exit status; -1 when the program did not exit normally
    int signal = 0;  // the signal that ended the program, if one did (POSIX)
    std::string out; // standard output
    std::string err; // standard error
};

// Runs a program (a name without a folder is looked up on the PATH) with arguments (UTF-8
// text, passed on unchanged, without a shell), standard input empty, and collects what it
// printed. On Windows it shares this program's console.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments);

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string> text_lines(const std::string& text);

} // namespace logger::testing
