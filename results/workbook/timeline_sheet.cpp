#include "results/workbook/sheets.h"

#include <algorithm>
#include <string>

namespace logger::workbook {
namespace {

// A week with its Monday, "2023-W18 (1 May)", for a person to place it; a month as "2023-05".
std::string period_label(const IsoWeek& week) {
    return week.placed_label();
}
std::string period_label(const CalendarMonth& month) {
    return month.label();
}

// One table of jobs, print hours and busy share by week or month, from column col on, row 0 its
// header. A period's share is left empty where no job has both times.
template <typename Period> class PeriodTable {
  public:
    PeriodTable(std::string_view name, const std::vector<std::pair<Period, JobTotals>>& periods,
                const std::vector<BusyTime>& busy, lxw_col_t col)
        : name_(name), periods_(periods), busy_(busy), col_(col) {}

    std::size_t rows() const { return periods_.size() + 1; }
    TableRows rows_of_data() const { return {1, static_cast<lxw_row_t>(periods_.size()), col_}; }
    void write(Sheet& sheet, lxw_row_t row) const {
        if (row == 0) {
            const std::string_view header[] = {name_, "Jobs", "Print hours", "Busy"};
            return sheet.header(0, header, col_);
        }
        if (row > periods_.size())
            return;
        const auto& [period, totals] = periods_[row - 1];
        sheet.text(row, col_, period_label(period));
        sheet.count(row, col_ + 1, totals.jobs);
        sheet.hours(row, col_ + 2, hours_of(totals.time));
        if (row <= busy_.size())
            sheet.percent(row, col_ + 3, busy_[row - 1].share());
    }

  private:
    std::string_view name_;
    const std::vector<std::pair<Period, JobTotals>>& periods_;
    const std::vector<BusyTime>& busy_;
    lxw_col_t col_;
};

} // namespace

TableRows write_timeline(Sheet& sheet, const WorkbookSummary& summary) {
    sheet.headers_kept();
    const bool by_month = summary.time_chart.by_month;
    const PeriodTable months("Month", summary.by_month, summary.busy_by_month, 0);
    // The week table stays in column E, where it stood before the month table had its busy
    // column; the two tables now meet.
    const PeriodTable weeks("Week", summary.by_week, summary.busy_by_week, by_month ? 4 : 0);
    const std::size_t rows = std::max(by_month ? months.rows() : 0, weeks.rows());
    // Row by row: the sheet keeps only its current row.
    for (std::size_t row = 0; row < rows; ++row) {
        if (by_month)
            months.write(sheet, static_cast<lxw_row_t>(row));
        weeks.write(sheet, static_cast<lxw_row_t>(row));
    }
    sheet.fit_columns();
    return by_month ? months.rows_of_data() : weeks.rows_of_data();
}

} // namespace logger::workbook
