/*
 * Cuts captured program output into lines, whichever platform's line ends it has.
 */
#include "support/run_program.h"

namespace logger::testing {

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line may lack its LF; a closing LF adds no empty line: "a\n\nb\n" gives "a", ""
        // and "b".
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
