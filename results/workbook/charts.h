#pragma once

#include <xlsxwriter.h>

#include <cstddef>
#include <string>
#include <vector>

#include "results/workbook/sheets.h"
#include "results/workbook_summary.h"

namespace logger::workbook {

// The charts on a sheet of their own, one below the other, each printed on a page of its own
// at a size that fits an A4 or a Letter page across. A chart without data is left out.
class Charts {
  public:
    Charts(lxw_workbook* workbook, lxw_worksheet* sheet, const WorkbookSummary& summary,
           const std::string& path)
        : workbook_(workbook), sheet_(sheet), summary_(summary), path_(path) {
        worksheet_set_landscape(sheet_);
    }

    // A caption first: a sheet without a cell would keep the library's temporary file for its
    // rows open, and on Windows in the output folder, until the program ends.
    void caption(lxw_format* format);

    // time_axis: the rows of the Timeline that the time chart plots; recipes: the rows of the
    // Summary's recipe table.
    void add(const TableRows& time_axis, const TableRows& recipes);

  private:
    // 840 by 576 pixels, under 30 rows of 20; a page across holds 33 rows, the first page the
    // caption too.
    static constexpr lxw_row_t rows_per_chart = 31;

    void insert(lxw_chart* chart);
    void check(lxw_error error) const;
    lxw_chart* time_chart(const TableRows& rows);
    lxw_chart* recipe_chart(const TableRows& rows);
    lxw_chart* estimate_chart();

    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    const WorkbookSummary& summary_;
    const std::string& path_;
    std::size_t charts_ = 0;
    std::vector<lxw_row_t> page_breaks_; // ended by 0, as the library takes them
};

} // namespace logger::workbook
