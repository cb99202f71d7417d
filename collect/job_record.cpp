#include "collect/job_record.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "collect/excerpt.h"
#include "sources/file_system.h"

namespace logger {

const FieldValue* JobRecord::find(std::string_view name) const {
    const auto it = std::find_if(fields_.begin(), fields_.end(),
                                 [&](const Field& field) { return field.first == name; });
    return it == fields_.end() ? nullptr : &it->second;
}

void JobRecord::set(std::string_view name, FieldValue value) {
    if (FieldValue* found = const_cast<FieldValue*>(find(name)))
        *found = std::move(value);
    else
        fields_.emplace_back(std::string(name), std::move(value));
}

std::string JobRecord::text(std::string_view name) const {
    const FieldValue* value = find(name);
    return value == nullptr ? std::string() : value_text(*value);
}

std::string number_text(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_not_of("-0123456789") == std::string::npos)
        text += ".0";
    return text;
}

std::string value_text(const FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return number_text(std::get<double>(value));
}

JobRecord create_job_record() {
    JobRecord record;
    for (const std::string_view field : interested)
        record.set(field, std::string());
    return record;
}

JobLog read_job_log(const std::string& folder, const std::string& filename) {
    InputFile file(folder + "/" + filename);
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

namespace {

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string get_job_name(const std::string& filename) {
    // The leftmost match of "[a-zA-Z]+_* *[a-zA-Z]+|[a-zA-Z]+" with the usual backtracking,
    // worked out by hand: a backtracking regex engine recurses once per character and runs out
    // of stack on a long run of letters. The match starts at the first letter and takes its run
    // of letters; when underscores, then blanks, then a letter follow, it goes on to the end of
    // that second run of letters.
    const auto letters_end = [&](std::size_t at) {
        while (at < filename.size() && is_ascii_letter(filename[at]))
            ++at;
        return at;
    };
    const auto begin = std::find_if(filename.begin(), filename.end(), is_ascii_letter);
    if (begin == filename.end())
        throw std::invalid_argument("no job name in the file name '" + filename +
                                    "': it holds no ASCII letter");
    const auto start = static_cast<std::size_t>(begin - filename.begin());
    std::size_t end = letters_end(start);
    std::size_t next = end;
    while (next < filename.size() && filename[next] == '_')
        ++next;
    while (next < filename.size() && filename[next] == ' ')
        ++next;
    if (next < filename.size() && is_ascii_letter(filename[next]))
        end = letters_end(next);
    return filename.substr(start, end - start);
}

namespace {

bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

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

void fill_job_record(JobRecord& log_dict, const JobLog& lines) {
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
            if (key == field && has_value(log_dict, field))
                continue;
            log_dict.set(field, std::string(value));
        }
    }
}

} // namespace logger
