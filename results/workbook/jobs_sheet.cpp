#include "results/workbook/sheets.h"

#include <algorithm>

#include "results/statistics_file.h"
#include "results/workbook/formats.h"
#include "results/workbook_cells.h"

namespace logger::workbook {
namespace {

// The value of a record in the column col of columns, if it has one. Records keep their fields
// in the columns' order; others are looked up.
const FieldValue* field_at(const JobRecord& record, const std::vector<std::string>& columns,
                           std::size_t col) {
    const auto& fields = record.fields();
    return col < fields.size() && fields[col].first == columns[col] ? &fields[col].second
                                                                    : record.find(columns[col]);
}

// Which columns of text hold numbers: those whose every job (the totals record aside) has a
// plain number or nothing ("Tray Temp": "45"), so that a spreadsheet filters and sorts them as
// numbers.
std::vector<bool> number_columns(const StatisticsTable& table,
                                 const std::vector<std::string>& columns) {
    std::vector<bool> numbers(columns.size(), false);
    for (std::size_t col = 0; col < columns.size(); ++col) {
        if (typed_field(columns[col]))
            continue;
        bool any = false;
        bool all = true;
        for (std::size_t i = 0; all && i < table.jobs.size(); ++i) {
            const FieldValue* value = field_at(table.jobs[i], columns, col);
            const std::string text = value != nullptr ? value_text(*value) : std::string();
            any = any || !text.empty();
            all = text.empty() || plain_number(text).has_value();
        }
        numbers[col] = any && all;
    }
    return numbers;
}

} // namespace

void write_jobs(Sheet& sheet, const StatisticsTable& table, const Formats& formats) {
    const std::vector<std::string> columns = statistics_columns(table);
    // The filter covers the jobs; the totals row stays below them.
    sheet.table(static_cast<lxw_row_t>(table.jobs.size()),
                static_cast<lxw_col_t>(std::max<std::size_t>(columns.size(), 1)));
    const std::vector<bool> numbers = number_columns(table, columns);
    for (std::size_t col = 0; col < columns.size(); ++col)
        sheet.header(0, static_cast<lxw_col_t>(col), columns[col],
                     typed_field(columns[col]) || numbers[col] ? Sheet::Over::numbers
                                                               : Sheet::Over::indented_text);
    lxw_row_t row = 0;
    table.for_each_row([&](const JobRecord& record) {
        ++row;
        // The totals row says that it is one, under a rule across the table.
        const bool totals = &record == &table.totals;
        for (std::size_t col = 0; col < columns.size(); ++col) {
            const FieldValue* value = field_at(record, columns, col);
            Cell cell = value != nullptr ? job_cell(columns[col], *value) : Cell{};
            if (numbers[col] && cell.kind == Cell::Kind::text) {
                cell.kind = Cell::Kind::number;
                cell.number = *plain_number(cell.text);
                cell.text.clear();
            }
            if (totals && col == 0 && cell.kind == Cell::Kind::blank)
                sheet.text(row, 0, "Total", formats.total_label, 1);
            else if (totals && cell.kind == Cell::Kind::blank)
                sheet.blank(row, static_cast<lxw_col_t>(col), formats.total_rule);
            else
                sheet.cell(row, static_cast<lxw_col_t>(col), cell,
                           totals ? formats.total_duration : formats.duration);
        }
    });
    sheet.fit_columns();
}

} // namespace logger::workbook
