#include "base/text_panel.h"

#include <iostream>

namespace logger {

void print_line(const std::string& line) {
    std::cout << line << '\n' << std::flush;
}

} // namespace logger
