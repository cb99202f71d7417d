#pragma once

#include <string>
#include <vector>

namespace logger {

// The program's arguments as UTF-8 text, its name first. On Windows they are read from the
// wide command line, since the narrow ones that main() receives have passed through the ANSI
// code page, which loses every character outside it; argc and argv are not used there. Throws
// std::invalid_argument when an argument is not valid Unicode text (a lone UTF-16 surrogate):
// it could not name the folder that was meant.
std::vector<std::string> command_line_arguments(int argc, char* argv[]);

} // namespace logger
