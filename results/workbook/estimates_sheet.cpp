#include "results/workbook/sheets.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace logger::workbook {
namespace {

// Hours to four decimals: the sheet shows two, and shorter numbers keep the package small.
double four_places(double value) {
    return std::round(value * 1e4) / 1e4;
}

} // namespace

double scatter_top(const WorkbookSummary& summary) {
    Seconds most = 0;
    for (const EstimatePoint& point : summary.estimates)
        most = std::max({most, point.estimate, point.time});
    return std::max(1.0, std::ceil(hours_of(most)));
}

void write_estimates(Sheet& sheet, const WorkbookSummary& summary,
                     std::span<const JobRecord> jobs) {
    static constexpr std::string_view header[] = {"File Name", "Estimated hours", "Real hours"};
    sheet.table(static_cast<lxw_row_t>(summary.estimates.size()), 3);
    sheet.header(0, header);
    // The two points of the chart's reference line, "estimate = real time".
    sheet.header(0, line_col, "Reference line: estimated hours", Sheet::Over::numbers);
    sheet.header(0, line_col + 1, "Reference line: real hours", Sheet::Over::numbers);
    // Rows are written in order: the line's two points, from 0 to the top on both axes, with
    // the first two rows.
    const auto line_point = [&, top = scatter_top(summary)](lxw_row_t row) {
        if (row == 1 || row == 2) {
            sheet.hours(row, line_col, row == 1 ? 0 : top);
            sheet.hours(row, line_col + 1, row == 1 ? 0 : top);
        }
    };
    lxw_row_t row = 1;
    for (const EstimatePoint& point : summary.estimates) {
        if (const FieldValue* name = jobs[point.job].find("File Name"))
            if (const auto* text = std::get_if<std::string>(name))
                sheet.text(row, 0, *text);
        sheet.hours(row, 1, four_places(hours_of(point.estimate)));
        sheet.hours(row, 2, four_places(hours_of(point.time)));
        line_point(row++);
    }
    for (; row <= 2; ++row)
        line_point(row);
    sheet.fit_columns();
}

} // namespace logger::workbook
