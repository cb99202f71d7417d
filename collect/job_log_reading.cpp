#include "collect/job_log_reading.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "base/ascii.h"
#include "base/excerpt.h"
#include "base/file_system.h"

namespace logger {

JobLog read_job_log(const std::string& folder, const std::string& file_name) {
    InputFile file(folder + "/" + file_name);
    JobLogReader reader;
    // Each piece is decoded and its lines ended as it is read, so the log is in memory once.
    constexpr std::size_t piece_size = 1 << 16;
    std::string piece = file.read(piece_size);
    reader.add(piece);
    if (piece.size() == piece_size) {
        // A log longer than one piece gets room for all of its text at once.
        reader.expect(file.size());
        do {
            piece = file.read(piece_size);
            reader.add(piece);
        } while (piece.size() == piece_size);
    }
    return reader.finish();
}

std::string get_job_name(const std::string& file_name) {
    // The leftmost match of "[a-zA-Z]+_* *[a-zA-Z]+|[a-zA-Z]+" with the usual backtracking,
    // worked out by hand: a backtracking regex engine recurses once per character and runs out
    // of stack on a long run of letters. The match starts at the first letter and takes its run
    // of letters; when underscores, then blanks, then a letter follow, it goes on to the end of
    // that second run of letters.
    const auto letters_end = [&](std::size_t at) {
        while (at < file_name.size() && is_ascii_letter(file_name[at]))
            ++at;
        return at;
    };
    const auto begin = std::find_if(file_name.begin(), file_name.end(), is_ascii_letter);
    if (begin == file_name.end())
        throw std::invalid_argument("no job name in the file name '" + file_name +
                                    "': it holds no ASCII letter");
    const auto start = static_cast<std::size_t>(begin - file_name.begin());
    std::size_t end = letters_end(start);
    std::size_t next = end;
    while (next < file_name.size() && file_name[next] == '_')
        ++next;
    while (next < file_name.size() && file_name[next] == ' ')
        ++next;
    if (next < file_name.size() && is_ascii_letter(file_name[next]))
        end = letters_end(next);
    return file_name.substr(start, end - start);
}

namespace {

// A field that holds something: a number, or text that is not empty.
bool has_value(const JobRecord& record, std::string_view field) {
    const FieldValue* value = record.find(field);
    if (value == nullptr)
        return false;
    const auto* text = std::get_if<std::string>(value);
    return text == nullptr || !text->empty();
}

std::string_view without_line_end(std::string_view line) {
    return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

} // namespace

void fill_job_record(JobRecord& record, const JobLog& lines) {
    static constexpr std::string_view separator = ":\t";
    std::size_t number = 0;
    for (const std::string_view line : lines) {
        ++number;
        if (line == "\n" || line.find("-----") != std::string_view::npos)
            continue;
        const std::size_t at = line.find(separator);
        if (at == std::string_view::npos || line.find(separator, at + 1) != std::string_view::npos)
            throw std::invalid_argument("malformed line " + std::to_string(number) + ": '" +
                                        excerpt(without_line_end(line)) + "'");
        const std::string_view key = line.substr(0, at);
        std::string_view value = line.substr(at + separator.size());
        while (!value.empty() && is_ascii_space(value.back()))
            value.remove_suffix(1);
        for (const std::string_view field : interested) {
            if (key.find(field) == std::string_view::npos)
                continue;
            if (key == field && has_value(record, field))
                continue;
            record.set(field, std::string(value));
        }
    }
}

} // namespace logger
