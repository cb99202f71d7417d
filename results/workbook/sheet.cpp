/*
 * Writes typed values into one worksheet and keeps in widest_ the length of each column's widest
 * value. A cell writer gives shown() the length as the sheet will display it, then hands the value
 * to the library, whose error codes go through check() and throw. Notes, titles and blanks skip
 * shown(). fit_columns and print_across read widest_, so they belong after the last cell. The
 * formats and the path are held by reference and must outlive the sheet.
 */
#include "results/workbook/sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "results/workbook/cell_text.h"
#include "results/workbook/library_call.h"

namespace logger::workbook {
namespace {

// A spreadsheet stores a duration as a fraction of a day: 5400 seconds become 0.0625.
constexpr double seconds_per_day = 86400;

// The characters a number takes as the sheet shows it without a number format.
std::size_t general_width(double value) {
    // Whole numbers, the slice counts and most shares, without formatting them.
    if (value == std::trunc(value) && std::fabs(value) < 1e9) {
        auto whole = static_cast<long long>(std::fabs(value));
        // A negative number starts one higher for its minus sign: -120 starts at 2 and two
        // divisions by ten make it 4.
        std::size_t digits = value < 0 ? 2 : 1;
        while (whole >= 10) {
            whole /= 10;
            ++digits;
        }
        return digits;
    }
    char buffer[32];
    // snprintf returns the length it wrote, so the text itself is dropped: 0.125 gives 5.
    return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.10g", value));
}

// The characters of a duration shown as [h]:mm:ss.
std::size_t duration_width(double seconds) {
    // The 6 is for ":mm:ss", the rest for the hours: 93907 seconds have 26 hours, so 2 + 6 = 8.
    return std::to_string(static_cast<long long>(seconds) / 3600).size() + 6;
}

// A column's width for its widest shown value: two characters of margin, and no column so
// wide that the next ones leave the screen.
double column_width(std::size_t characters) {
    // 3 characters make 5, raised to 8; 70 make 72, held to 60.
    return static_cast<double>(std::clamp<std::size_t>(characters + 2, 8, 60));
}

} // namespace

void Sheet::text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format,
                 std::size_t indent) {
    // Empty text writes no cell and leaves the column's width as it was.
    if (text.empty())
        return;
    const std::string_view cut = cell_text(text);
    shown(col, utf8_length(cut) + indent);
    // Uncut text is passed on without a copy; only a shortened view needs a string of its own.
    if (cut.size() == text.size())
        write_text(row, col, text, format);
    else
        write_text(row, col, std::string(cut), format);
}

// Such a cell exists only for its format, as the rule across a totals row does, so it has no width
// to report.
void Sheet::blank(lxw_row_t row, lxw_col_t col, lxw_format* format) {
    check(worksheet_write_blank(sheet_, row, col, format));
}

void Sheet::note(lxw_row_t row, lxw_col_t col, const std::string& text) {
    write_text(row, col, text, formats_.note);
}

void Sheet::title(lxw_row_t row, const std::string& text) {
    write_text(row, 0, text, formats_.title);
}

void Sheet::number(lxw_row_t row, lxw_col_t col, double value) {
    shown(col, general_width(value));
    write_number(row, col, value, nullptr);
}

void Sheet::count(lxw_row_t row, lxw_col_t col, std::size_t value) {
    number(row, col, static_cast<double>(value));
}

void Sheet::duration(lxw_row_t row, lxw_col_t col, double seconds, lxw_format* format) {
    shown(col, duration_width(seconds));
    write_number(row, col, seconds / seconds_per_day, format);
}

void Sheet::duration(lxw_row_t row, lxw_col_t col, Seconds seconds) {
    duration(row, col, static_cast<double>(seconds), formats_.duration);
}

void Sheet::hours(lxw_row_t row, lxw_col_t col, double hours) {
    // The 3 is for the point and two decimals: 12.5 shows as 12.50, 2 + 3 characters.
    shown(col, std::to_string(static_cast<long long>(hours)).size() + 3);
    write_number(row, col, hours, formats_.two_places);
}

void Sheet::percent(lxw_row_t row, lxw_col_t col, double ratio) {
    // Rounded as the format rounds it, plus the percent sign: 0.974 shows as 97%, 3 characters.
    shown(col, std::to_string(std::llround(ratio * 100)).size() + 1);
    write_number(row, col, ratio, formats_.percent);
}

void Sheet::date_time(lxw_row_t row, lxw_col_t col, const CivilTime& time) {
    // The length of "yyyy-mm-dd hh:mm:ss", the same for every date with a four-digit year.
    shown(col, 19);
    lxw_datetime value = {time.year, time.month,  time.day,
                          time.hour, time.minute, static_cast<double>(time.second)};
    check(worksheet_write_datetime(sheet_, row, col, &value, formats_.date_time));
}

void Sheet::start(lxw_row_t row, lxw_col_t col, Seconds since_epoch) {
    const CivilTime time = civil_time(since_epoch);
    if (time.year >= 1900)
        return date_time(row, col, time);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    text(row, col, buffer);
}

// duration_format matters only to a duration, whose cell.number is in seconds; the other kinds
// ignore it.
void Sheet::cell(lxw_row_t row, lxw_col_t col, const Cell& cell, lxw_format* duration_format) {
    switch (cell.kind) {
    case Cell::Kind::blank:
        return;
    case Cell::Kind::text:
        // Set off from a column of numbers to its left.
        return text(row, col, cell.text, formats_.indented_text, 1);
    case Cell::Kind::number:
        return number(row, col, cell.number);
    case Cell::Kind::date_time:
        return date_time(row, col, cell.date_time);
    case Cell::Kind::duration:
        return duration(row, col, cell.number, duration_format);
    }
}

void Sheet::header(lxw_row_t row, lxw_col_t col, std::string_view name, Over over) {
    // Bold characters take about one more character's width.
    shown(col, utf8_length(name) + (over == Over::indented_text ? 2 : 1));
    write_text(row, col, std::string(name),
               over == Over::numbers ? formats_.number_header
               : over == Over::text  ? formats_.header
                                     : formats_.indented_header);
}

void Sheet::header(lxw_row_t row, std::span<const std::string_view> names, lxw_col_t first_col) {
    for (std::size_t col = 0; col < names.size(); ++col)
        header(row, static_cast<lxw_col_t>(first_col + col), names[col],
               col > 0 ? Over::numbers : Over::text);
}

void Sheet::fit_columns() {
    // A column that was skipped between written ones has a count of 0 here and gets the least
    // width, 8.
    for (std::size_t col = 0; col < widest_.size(); ++col)
        check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                   column_width(widest_[col]), nullptr));
}

void Sheet::print_across() {
    // A character of the workbook's font, Calibri 11, takes 7 pixels of 96 to the inch in
    // Excel and about 7.4 in LibreOffice, whose width is taken; the library adds 0.71 to a
    // column's width, and a column 5 pixels of padding.
    double pixels = 0;
    // Uses the same widths that fit_columns sets, so the scale matches the sheet only if both see
    // the same widest_.
    for (const std::size_t characters : widest_)
        pixels += (column_width(characters) + 0.71) * 7.5 + 5;
    // A landscape Letter page is 11 inches across, 9.6 without its side margins of 0.7, which
    // makes 921.6 pixels.
    constexpr double letter_width = 9.6 * 96;
    worksheet_set_landscape(sheet_);
    // Rounded down, since rounding up could push the last column off the page. Ten columns of 18
    // characters are 20 wide each, about 1603 pixels in all, and print at 57 %. The scale stays
    // between 10 and 100, so a narrow sheet is not enlarged and a very wide one may still run
    // over.
    worksheet_set_print_scale(sheet_, static_cast<uint16_t>(std::clamp(
                                          std::floor(100 * letter_width / pixels), 10.0, 100.0)));
}

void Sheet::headers_kept() {
    worksheet_freeze_panes(sheet_, 1, 0);
    check(worksheet_repeat_rows(sheet_, 0, 0));
}

void Sheet::table(lxw_row_t last_row, lxw_col_t columns) {
    headers_kept();
    // The library takes the index of the last column, not a count, so columns must be at least 1:
    // a 0 would wrap round to the largest index.
    check(worksheet_autofilter(sheet_, 0, 0, last_row, static_cast<lxw_col_t>(columns - 1)));
}

void Sheet::check(lxw_error error) const {
    check_library_call(error, path_);
}

void Sheet::shown(lxw_col_t col, std::size_t characters) {
    // Columns may be written in any order: the list grows to reach col, and new entries start at
    // 0.
    if (col >= widest_.size())
        widest_.resize(col + 1u);
    widest_[col] = std::max(widest_[col], characters);
}

void Sheet::write_text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format) {
    // stored.text counts only when escaped is set; otherwise the caller's text goes to the library
    // unchanged.
    const StoredText stored = stored_text(text);
    check(worksheet_write_string(sheet_, row, col, (stored.escaped ? stored.text : text).c_str(),
                                 format));
}

void Sheet::write_number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format) {
    check(worksheet_write_number(sheet_, row, col, value, format));
}

} // namespace logger::workbook
