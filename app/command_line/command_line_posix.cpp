#include "command_line/command_line.h"

namespace logger {

// The arguments are the bytes that the user gave, UTF-8 in the usual locales.
std::vector<std::string> command_line_arguments(int argc, char* argv[]) {
    return std::vector<std::string>(argv, argv + argc);
}

// The terminal shows the bytes as they are.
Utf8ConsoleOutput::Utf8ConsoleOutput() = default;
Utf8ConsoleOutput::~Utf8ConsoleOutput() = default;

} // namespace logger
