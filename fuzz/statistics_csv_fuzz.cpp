// The statistics table written by statistics_csv and read back by a strict CSV reader must give
// the columns and cells it was made from.
//
// The input is a table: rows separated by 0x1E, cells by 0x1F. The first row names the fields;
// row k sets, for its j-th cell, the field named (k + j) modulo the number of names, so that
// records differ in their fields and their field order. A cell of 0x1D and eight more bytes is a
// number (the bytes of a double), as "Percentage" holds one.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "domain/job_record.h"
#include "fuzz_support.h"
#include "results/statistics_file.h"

using namespace logger;

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

FieldValue cell_value(const std::string& cell) {
    if (cell.size() == 9 && cell[0] == '\x1d') {
        double number = 0;
        std::memcpy(&number, cell.data() + 1, sizeof number);
        return number;
    }
    return cell;
}

// RFC 4180 as the writer uses it: every line ends with CR LF; a cell is either plain (no comma,
// quote, CR or LF) or quoted with doubled quotes inside. Anything else is no CSV: no value.
std::optional<std::vector<std::vector<std::string>>> read_csv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        std::vector<std::string> row;
        for (;;) {
            std::string cell;
            if (at < text.size() && text[at] == '"') {
                ++at;
                for (;;) {
                    if (at >= text.size())
                        return std::nullopt;
                    if (text[at] == '"') {
                        if (at + 1 < text.size() && text[at + 1] == '"') {
                            cell += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    cell += text[at++];
                }
            } else {
                while (at < text.size() && text[at] != ',' && text[at] != '\r') {
                    if (text[at] == '"' || text[at] == '\n')
                        return std::nullopt;
                    cell += text[at++];
                }
            }
            row.push_back(std::move(cell));
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            if (text.compare(at, 2, "\r\n") != 0)
                return std::nullopt;
            at += 2;
            break;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

bool same_number(double written, const std::string& cell) {
    double read = 0;
    const auto result = std::from_chars(cell.data(), cell.data() + cell.size(), read);
    if (result.ec != std::errc() || result.ptr != cell.data() + cell.size())
        return false;
    if (std::isnan(written))
        return std::isnan(read);
    return std::memcmp(&read, &written, sizeof read) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> rows = split(fuzz::input_text(data, size), '\x1e');
    const std::vector<std::string> names = split(rows.front(), '\x1f');
    std::vector<JobRecord> table;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        JobRecord record;
        const std::vector<std::string> cells = split(rows[k], '\x1f');
        for (std::size_t j = 0; j < cells.size(); ++j)
            record.set(names[(k + j) % names.size()], cell_value(cells[j]));
        table.push_back(std::move(record));
    }
    // The last record stands as the totals row, which every table has: the file lists the
    // rows in the same order.
    if (table.empty())
        table.emplace_back();

    // The columns: every field name in order of first occurrence.
    std::vector<std::string> columns;
    for (const JobRecord& record : table)
        for (const auto& field : record.fields())
            if (std::count(columns.begin(), columns.end(), field.first) == 0)
                columns.push_back(field.first);

    const std::string csv =
        statistics_csv({std::span(table).first(table.size() - 1), table.back()});
    const auto read = read_csv(csv);
    if (!read)
        fuzz::finding("the statistics table is no CSV");
    if (read->size() != table.size() + 1)
        fuzz::finding("the CSV has " + std::to_string(read->size()) + " lines for " +
                      std::to_string(table.size()) + " records");
    // A line without columns reads as one empty cell.
    const std::vector<std::string> header =
        columns.empty() ? std::vector<std::string>{""} : columns;
    if ((*read)[0] != header)
        fuzz::finding("the header reads back differently");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::vector<std::string>& line = (*read)[i + 1];
        if (line.size() != header.size())
            fuzz::finding("line " + std::to_string(i + 2) + " has another number of cells");
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const FieldValue* value = table[i].find(columns[c]);
            const std::string& cell = line[c];
            const bool same = value == nullptr ? cell.empty()
                              : std::holds_alternative<double>(*value)
                                  ? same_number(std::get<double>(*value), cell)
                                  : cell == std::get<std::string>(*value);
            if (!same)
                fuzz::finding("the cell of \"" + columns[c] + "\" on line " +
                              std::to_string(i + 2) + " reads back as '" + cell + "'");
        }
    }
    return 0;
}
