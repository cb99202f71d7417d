#include "support/run_program.h"

#include <cstdlib>
#include <filesystem>

#include "support/test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace logger::testing {

namespace {

std::string quoted(const std::string& text) {
#ifdef _WIN32
    return "\"" + text + "\"";
#else
    std::string result = "'";
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
#endif
}

} // namespace

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments) {
    TempFolder capture;
    std::string command = quoted(program);
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
#ifdef _WIN32
    command += " <NUL";
#else
    command += " </dev/null";
#endif
    command += " >" + quoted(capture / "out") + " 2>" + quoted(capture / "err");
#ifdef _WIN32
    // cmd.exe drops the outer quotes of a command line that starts with one.
    command = "\"" + command + "\"";
#endif
    const int raw = std::system(command.c_str());
    ProgramResult result;
#ifdef _WIN32
    result.status = raw;
#else
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    result.out = read_file(capture / "out");
    result.err = read_file(capture / "err");
    return result;
}

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace logger::testing
