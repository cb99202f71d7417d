// get_job_name over arbitrary file names. A name without an ASCII letter fails with
// std::invalid_argument; every other name gives a job name that stands in the file name, starts
// and ends with a letter and holds only letters, underscores and blanks. Names short enough for
// a backtracking regex engine are also matched with std::regex, which must agree.
#include <regex>
#include <stdexcept>

#include "collect/job_log_reading.h"
#include "fuzz_support.h"

using namespace logger;

namespace {

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string filename = fuzz::input_text(data, size);
    bool has_letter = false;
    for (const char c : filename)
        has_letter = has_letter || is_letter(c);
    std::string name;
    try {
        name = get_job_name(filename);
    } catch (const std::invalid_argument&) {
        if (has_letter)
            fuzz::finding("a file name with a letter was rejected");
        return 0;
    }
    if (!has_letter)
        fuzz::finding("a file name without a letter gave a job name");
    if (name.empty() || !is_letter(name.front()) || !is_letter(name.back()))
        fuzz::finding("the job name does not start and end with a letter: '" + name + "'");
    if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_ ") !=
        std::string::npos)
        fuzz::finding("the job name holds other characters: '" + name + "'");
    // The match starts at the first letter of the file name.
    std::size_t first_letter = 0;
    while (!is_letter(filename[first_letter]))
        ++first_letter;
    if (filename.compare(first_letter, name.size(), name) != 0)
        fuzz::finding("the job name does not start at the first letter: '" + name + "'");
    if (filename.size() <= 1024) {
        static const std::regex pattern("[a-zA-Z]+_* *[a-zA-Z]+|[a-zA-Z]+");
        std::smatch match;
        std::regex_search(filename, match, pattern);
        if (match.str(0) != name)
            fuzz::finding("the job name is '" + name + "', the pattern matches '" + match.str(0) +
                          "'");
    }
    return 0;
}
