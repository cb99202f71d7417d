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

// While it lives, the console shows what the program prints as UTF-8 text. The console's own
// output code page comes back when it ends and when Ctrl+C or closing the console ends the
// program; the console outlives the program, and the shell that started it goes on with it.
class Utf8ConsoleOutput {
  public:
    Utf8ConsoleOutput();
    ~Utf8ConsoleOutput();
    Utf8ConsoleOutput(const Utf8ConsoleOutput&) = delete;
    Utf8ConsoleOutput& operator=(const Utf8ConsoleOutput&) = delete;

  private:
    unsigned int saved_code_page_ = 0; // 0: nothing to restore
};

} // namespace logger
