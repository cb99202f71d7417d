// time_estimation_calc over arbitrary file contents, checked against a plain reading of the
// whole file: split into lines at LF, CR LF and a lone CR (a break at the very end starts no
// further line), the leftmost stamp of the first and of the last line, end minus start.
// The expected failures are std::out_of_range (fewer than two lines) and std::invalid_argument
// (no stamp, or a stamp that is no date-time); both readings must agree on the outcome.
#include <optional>
#include <regex>
#include <stdexcept>

#include "collect/durations.h"
#include "fuzz_support.h"
#include "sources/time_estimation.h"

using namespace logger;

namespace {

std::vector<std::string> te_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // a line has begun that no break has ended yet
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line += bytes[i];
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    return lines;
}

// The leftmost match of the stamp expression. The expression matches exactly 19 characters, so
// it is tried on each window of that size that has its dashes and its blank in place (a search
// over a whole line of many kilobytes would make every input slow).
std::optional<std::string> stamp_in(const std::string& line) {
    static const std::regex stamp(
        "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-2][0-9]\\:[0-6][0-9]\\:[0-6][0-9]");
    for (std::size_t at = 0; at + 19 <= line.size(); ++at) {
        if (line[at + 4] != '-' || line[at + 7] != '-' || line[at + 10] != ' ')
            continue;
        const std::string window = line.substr(at, 19);
        if (std::regex_match(window, stamp))
            return window;
    }
    return std::nullopt;
}

std::optional<Seconds> stamp_seconds(const std::string& s) {
    const auto number = [&](std::size_t at, std::size_t digits) {
        return std::stoi(s.substr(at, digits));
    };
    return calendar_seconds(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2),
                            number(17, 2));
}

// The outcome as text: the estimation, or the kind of failure.
std::string expected_outcome(const std::string& bytes) {
    const std::vector<std::string> lines = te_lines(bytes);
    if (lines.size() < 2)
        return "out_of_range: File is empty or has fewer than 2 lines";
    const auto start = stamp_in(lines.front());
    const auto end = stamp_in(lines.back());
    if (!start || !end)
        return "invalid_argument: Could not parse start and end times from file";
    const auto end_seconds = stamp_seconds(*end);
    const auto start_seconds = stamp_seconds(*start);
    if (!end_seconds || !start_seconds)
        return "invalid_argument: bad stamp";
    return duration_text(*end_seconds - *start_seconds);
}

std::string actual_outcome(const std::string& folder) {
    try {
        return time_estimation_calc(folder, "Job PrintSeq.log").text;
    } catch (const std::out_of_range& e) {
        return std::string("out_of_range: ") + e.what();
    } catch (const std::invalid_argument& e) {
        const std::string message = e.what();
        if (message == "Could not parse start and end times from file")
            return "invalid_argument: " + message;
        return "invalid_argument: bad stamp";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::input_text(data, size);
    const std::string& folder = fuzz::work_folder();
    fuzz::write_bytes(folder + "/Job PrintSeq.log", bytes);
    const std::string actual = actual_outcome(folder);
    const std::string expected = expected_outcome(bytes);
    if (actual != expected)
        fuzz::finding("time_estimation_calc gave '" + actual + "', the whole file reads '" +
                      expected + "'");
    return 0;
}
