/*
 * Turns the statistics table into CSV text and saves it. A first pass over the rows gathers the
 * columns; a second writes one line per row in that column order, so that header and cells line
 * up.
 */
#include "results/statistics_file.h"

#include <algorithm>

#include "base/whole_file.h"

namespace logger {

std::string csv_cell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // A double quote inside is doubled and the whole is wrapped: a,"b" becomes "a,""b""".
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::vector<std::string> statistics_columns(const StatisticsTable& table) {
    std::vector<std::string> columns;
    table.for_each_row([&](const JobRecord& record) {
        // The size check must come first, as std::equal reads as many columns as the record has
        // fields. After columns a, b, c, a record with a, b returns here; one with a, c takes the
        // search below and adds nothing.
        const auto& fields = record.fields();
        // Records usually have the fields of the columns so far, in their order.
        if (fields.size() <= columns.size() &&
            std::equal(fields.begin(), fields.end(), columns.begin(),
                       [](const JobRecord::Field& field, const std::string& column) {
                           return field.first == column;
                       }))
            return;
        for (const auto& [name, value] : fields)
            if (std::find(columns.begin(), columns.end(), name) == columns.end())
                columns.push_back(name);
    });
    return columns;
}

std::string statistics_csv(const StatisticsTable& table) {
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
    add_line([](const std::string& column) { return column; });
    table.for_each_row([&](const JobRecord& record) {
        add_line([&](const std::string& column) { return record.text(column); });
    });
    return csv;
}

void save_file(const StatisticsTable& table, const std::string& folder) {
    // The text is complete before the file is opened, so a failure while building it leaves the
    // file alone.
    const std::string csv = statistics_csv(table);
    const std::string path = folder + "/" + "statistics.csv";
    WholeFile file(path);
    file.write(csv);
    file.put_in_place();
}

} // namespace logger
