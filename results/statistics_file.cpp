/*
 * Turns job records into CSV text and stores it as statistics.csv. The columns are gathered over
 * the whole table first, since a later record may bring new fields; the header and the records
 * then pass through one line builder. The text is complete in memory before the target is probed
 * for a lock and replaced.
 */
#include "results/statistics_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/failure_texts.h"
#include "base/file_system.h"

namespace fs = std::filesystem;

namespace logger {

std::string csv_cell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside a quoted cell is doubled: 5" becomes "5""".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::vector<std::string> statistics_columns(const std::vector<JobRecord>& table) {
    std::vector<std::string> columns;
    for (const JobRecord& record : table) {
        const auto& fields = record.fields();
        // Records usually have the fields of the columns so far, in their order.
        if (fields.size() <= columns.size() &&
            std::equal(fields.begin(), fields.end(), columns.begin(),
                       [](const JobRecord::Field& field, const std::string& column) {
                           return field.first == column;
                       }))
            continue;
        // With columns A, B so far, a record of A, C fails the test above and appends only C,
        // giving A, B, C.
        for (const auto& [name, value] : fields)
            if (std::find(columns.begin(), columns.end(), name) == columns.end())
                columns.push_back(name);
    }
    return columns;
}

std::string statistics_csv(const std::vector<JobRecord>& table) {
    const std::vector<std::string> columns = statistics_columns(table);
    std::string csv;
    const auto add_line = [&](const auto& cell_of) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                csv += ',';
            csv += csv_cell(cell_of(columns[i]));
        }
        csv += "\r\n";
    };
    // An empty table has no columns, so its text is a lone CR LF.
    add_line([](const std::string& column) { return column; });
    for (const JobRecord& record : table)
        add_line([&](const std::string& column) { return record.text(column); });
    return csv;
}

namespace {

// A file written whole or not at all: the text goes to a temporary file beside the target,
// which then replaces the target in one rename.
void write_file_whole(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    // Reports the target's path, not the temporary's, and removes the temporary file first.
    const auto fail = [&](const char* what, std::error_code error) {
        std::error_code ignored;
        fs::remove(to_path(temporary), ignored);
        throw FileError(what, path, error);
    };
    // Zero would mean success in an error_code, so an unset errno becomes EIO.
    const auto errno_code = [](int error) {
        return std::error_code(error != 0 ? error : EIO, std::generic_category());
    };
    File file;
    try {
        file = open_file(temporary, OpenFor::writing);
    } catch (const FileError& e) {
        fail("cannot write", e.code());
    }
    errno = 0;
    const bool written =
        std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
        std::fflush(file.get()) == 0;
    // Kept now because fclose may change errno.
    const int write_error = errno;
    // fclose comes first in the condition so that the file is closed even after a failed write,
    // and before fail removes it; release() prevents a second close.
    if (std::fclose(file.release()) != 0 || !written)
        fail("cannot write", errno_code(write_error != 0 ? write_error : errno));
    if (const std::error_code ec = replace_file(temporary, path))
        fail("cannot replace", ec);
}

} // namespace

void save_file(const std::vector<JobRecord>& log, const std::string& folder) {
    const std::string csv = statistics_csv(log);
    const std::string path = folder + "/" + "statistics.csv";
    // Asked before writing, so that a held target leaves no temporary file.
    if (held_open_elsewhere(path))
        throw std::runtime_error(file_already_open);
    write_file_whole(path, csv);
}

} // namespace logger
