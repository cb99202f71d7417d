#include "sources/time_estimation.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "base/date_time.h"
#include "base/file_system.h"

namespace logger {

namespace {

// The log can grow to many megabytes; only its first and last lines are read, in pieces of
// this size from the start and from the end. Its lines are short: one piece mostly holds one.
constexpr std::size_t piece_size = 4 * 1024;

bool is_break(char c) {
    return c == '\n' || c == '\r';
}

struct FirstLine {
    std::string text;            // without its line break
    std::uint64_t break_end = 0; // offset just past its line break
    bool has_break = false;
};

// The first line. `head` holds the file's first bytes, read already.
FirstLine read_first_line(InputFile& file, std::string head, std::uint64_t size) {
    FirstLine line;
    std::uint64_t offset = 0; // file offset of head[0]
    for (;;) {
        const auto at = std::find_if(head.begin(), head.end(), is_break);
        if (at != head.end()) {
            const std::size_t index = static_cast<std::size_t>(at - head.begin());
            line.text.append(head, 0, index);
            line.has_break = true;
            line.break_end = offset + index + 1;
            // A CR LF is one line break, also when the LF is in the next piece.
            if (*at == '\r' && line.break_end < size) {
                const std::string next = index + 1 < head.size() ? head.substr(index + 1, 1)
                                                                 : file.read_at(line.break_end, 1);
                if (next == "\n")
                    ++line.break_end;
            }
            return line;
        }
        line.text += head;
        offset += head.size();
        if (offset >= size)
            return line;
        head = file.read_at(offset, piece_size);
        if (head.empty())
            return line; // the file shrank while being read
    }
}

// The last line of a file of at least two lines, whose last line starts no earlier than
// `first_break_end`.
std::string read_last_line(InputFile& file, std::uint64_t size, std::uint64_t first_break_end) {
    std::uint64_t from = size - std::min<std::uint64_t>(piece_size, size);
    std::string piece = file.read_at(from, static_cast<std::size_t>(size - from));
    // A line break at the very end of the file ends the last line; it does not start another.
    if (piece.ends_with("\r\n"))
        piece.resize(piece.size() - 2);
    else if (piece.ends_with('\n') || piece.ends_with('\r'))
        piece.pop_back();

    // Walk back from the end of the last line to the line break before it.
    std::vector<std::string> pieces; // from the end backwards
    for (;;) {
        const auto at = std::find_if(piece.rbegin(), piece.rend(), is_break);
        if (at != piece.rend()) {
            pieces.push_back(piece.substr(static_cast<std::size_t>(piece.rend() - at)));
            break;
        }
        pieces.push_back(std::move(piece));
        if (from <= first_break_end)
            break;
        const std::uint64_t position = from;
        from = position - std::min<std::uint64_t>(piece_size, position);
        piece = file.read_at(from, static_cast<std::size_t>(position - from));
    }
    std::string line;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        line += *it;
    return line;
}

// Whether text[at, at + 19) matches [0-9]{4}-[0-9]{2}-[0-9]{2} [0-2][0-9]:[0-6][0-9]:[0-6][0-9].
bool is_stamp_at(std::string_view text, std::size_t at) {
    static constexpr std::string_view shape = "dddd-dd-dd 2d:6d:6d";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = text[at + i];
        switch (shape[i]) {
        case 'd':
            if (!is_digit(c))
                return false;
            break;
        case '2':
            if (c < '0' || c > '2')
                return false;
            break;
        case '6':
            if (c < '0' || c > '6')
                return false;
            break;
        default:
            if (c != shape[i])
                return false;
        }
    }
    return true;
}

constexpr std::size_t stamp_length = 19;

// The leftmost stamp in the line, or no value.
std::optional<std::string_view> find_stamp(std::string_view line) {
    for (std::size_t at = 0; at + stamp_length <= line.size(); ++at)
        if (is_stamp_at(line, at))
            return line.substr(at, stamp_length);
    return std::nullopt;
}

int number_at(std::string_view text, std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i)
        value = value * 10 + (text[at + i] - '0');
    return value;
}

// Reads a found stamp as "%Y-%m-%d %H:%M:%S"; the search lets through hours up to 29, minutes
// and seconds up to 69 and any month and day, which fail here.
Seconds read_stamp(std::string_view stamp) {
    const auto value =
        calendar_seconds(number_at(stamp, 0, 4), number_at(stamp, 5, 2), number_at(stamp, 8, 2),
                         number_at(stamp, 11, 2), number_at(stamp, 14, 2), number_at(stamp, 17, 2));
    if (!value)
        throw std::invalid_argument("not a valid date and time: '" + std::string(stamp) + "'");
    return *value;
}

struct EdgeLines {
    std::string first;
    std::string last;
};

// The first and the last line of the log, without their line breaks. LF, CR LF and a lone CR
// each end a line; a break at the very end starts no further line.
EdgeLines read_edge_lines(const std::string& path) {
    std::optional<InputFile> file;
    try {
        file.emplace(path);
    } catch (const std::filesystem::filesystem_error& e) {
        if (!is_not_found(e.code()))
            throw;
        throw std::runtime_error("The '" + path + "' (" + error_reason(e.code()) +
                                 ") file or folder does not exist");
    }
    // Reading comes first: a folder fails here with the system's own reason.
    std::string head = file->read(piece_size);
    const std::uint64_t size = std::max<std::uint64_t>(file->size(), head.size());
    FirstLine first = read_first_line(*file, std::move(head), size);
    if (!first.has_break || first.break_end >= size)
        throw std::out_of_range("File is empty or has fewer than 2 lines");
    std::string last = read_last_line(*file, size, first.break_end);
    return {std::move(first.text), std::move(last)};
}

} // namespace

Duration time_estimation_calc(const std::string& folder, const std::string& file_name) {
    const EdgeLines lines = read_edge_lines(folder + "/" + file_name);
    const auto start_stamp = find_stamp(lines.first);
    const auto end_stamp = find_stamp(lines.last);
    if (!start_stamp || !end_stamp)
        throw std::invalid_argument("Could not parse start and end times from file");
    // The end stamp is read first, so its failure is the one reported when both are bad.
    const Seconds end = read_stamp(*end_stamp);
    const Seconds start = read_stamp(*start_stamp);
    return duration_value(end - start);
}

} // namespace logger
