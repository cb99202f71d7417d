#pragma once

#include <xlsxwriter.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "results/workbook/formats.h"
#include "results/workbook_cells.h"

namespace logger::workbook {

// One worksheet; every call is checked, a refusal throws naming the workbook. Each column is
// made as wide as the widest value written in it.
class Sheet {
  public:
    Sheet(lxw_worksheet* sheet, const Formats& formats, const std::string& path)
        : sheet_(sheet), formats_(formats), path_(path) {}

    lxw_worksheet* get() const { return sheet_; }

    // `indent`: the characters that the format's indent takes.
    void text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format = nullptr,
              std::size_t indent = 0);
    void blank(lxw_row_t row, lxw_col_t col, lxw_format* format);
    // Text that may run on into the empty cells to its right: it leaves the width alone.
    void note(lxw_row_t row, lxw_col_t col, const std::string& text);
    void title(lxw_row_t row, const std::string& text);
    void number(lxw_row_t row, lxw_col_t col, double value);
    void count(lxw_row_t row, lxw_col_t col, std::size_t value);
    void duration(lxw_row_t row, lxw_col_t col, double seconds, lxw_format* format);
    void duration(lxw_row_t row, lxw_col_t col, Seconds seconds);
    void hours(lxw_row_t row, lxw_col_t col, double hours);
    void percent(lxw_row_t row, lxw_col_t col, double ratio);
    void date_time(lxw_row_t row, lxw_col_t col, const CivilTime& time);
    // A start time before the spreadsheet's first date stays text in the same form.
    void start(lxw_row_t row, lxw_col_t col, Seconds since_epoch);
    void cell(lxw_row_t row, lxw_col_t col, const Cell& cell, lxw_format* duration_format);
    // A column's header, aligned as the column's values are.
    enum class Over { text, numbers, indented_text };
    void header(lxw_row_t row, lxw_col_t col, std::string_view name, Over over);
    // A table's headers from column first_col on: the first over names, the others over
    // numbers.
    void header(lxw_row_t row, std::span<const std::string_view> names, lxw_col_t first_col = 0);
    // Every column as wide as its widest value, its header included.
    void fit_columns();
    // Printed across at the largest scale, up to 100 %, at which every column fits within a
    // Letter page's margins (A4 is wider); LibreOffice reads "fit to one page wide" over a
    // sheet of many pages as a smaller scale than Excel does.
    void print_across();
    // A first row of headers that stays in view and is printed at the top of every page.
    void headers_kept();
    // The same, filtering the rows below it, down to last_row. Called before the rows are
    // written, which are not revisited.
    void table(lxw_row_t last_row, lxw_col_t columns);
    void check(lxw_error error) const;

  private:
    void shown(lxw_col_t col, std::size_t characters);
    void write_text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format);
    void write_number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format);

    lxw_worksheet* sheet_;
    const Formats& formats_;
    const std::string& path_;
    std::vector<std::size_t> widest_;
};

} // namespace logger::workbook
