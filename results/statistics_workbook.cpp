#include "results/statistics_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/failure_texts.h"
#include "base/file_system.h"
#include "results/statistics_file.h"
#include "results/workbook_cells.h"
#include "results/workbook_platform.h"
#include "results/workbook_summary.h"

namespace logger {
namespace {

// A refusal of the workbook library, named by the workbook: "cannot write '<path>': <the
// library's reason>".
void check_library_call(lxw_error error, const std::string& path) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error("cannot write '" + path + "': " + lxw_strerror(error));
}

constexpr double seconds_per_day = 86400;
// The most characters a spreadsheet cell holds.
constexpr std::size_t cell_characters = 32767;

std::size_t utf8_length(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `characters` characters of the text, or all of it.
std::string_view first_characters(std::string_view text, std::size_t characters) {
    if (text.size() <= characters)
        return text;
    std::size_t counted = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((text[at] & 0xC0) != 0x80 && ++counted > characters)
            return text.substr(0, at);
    }
    return text;
}

// The text cut after the cell's limit of characters, counted on the text itself; statistics.csv
// keeps it whole. The writer counts them on what it is handed, where each escape made for it (a
// NUL, an escape-like underscore) takes seven: a text with so many of them is cut further, so
// that the writer never refuses a cell.
std::string_view cell_text(std::string_view text) {
    std::string_view cut = first_characters(text, cell_characters);
    // An escape takes seven bytes at most for one: a short text cannot grow past the limit.
    while (cut.size() * 7 > cell_characters) {
        const StoredText stored = stored_text(cut);
        const std::size_t length = stored.escaped ? utf8_length(stored.text) : utf8_length(cut);
        if (length <= cell_characters)
            break;
        // Fewer characters by the excess, or by the share of the limit where the excess is
        // larger still (a run of NULs); either way fewer than now.
        const std::size_t own = utf8_length(cut);
        const std::size_t excess = length - cell_characters;
        cut = first_characters(
            cut, std::max(own > excess ? own - excess : 0, own * cell_characters / length));
    }
    return cut;
}

// The number formats and styles of the workbook.
struct Formats {
    lxw_format* header;
    lxw_format* number_header; // over a column of numbers, aligned with them
    lxw_format* indented_header;
    lxw_format* indented_text;
    lxw_format* date_time;
    lxw_format* duration;
    lxw_format* total_duration;
    lxw_format* total_label; // the totals row's first cell
    lxw_format* total_rule;  // its other cells: the rule that sets the row apart
    lxw_format* two_places;  // hours
    lxw_format* percent;
    lxw_format* note;
    lxw_format* title;

    explicit Formats(lxw_workbook* workbook) {
        header = workbook_add_format(workbook);
        format_set_bold(header);
        format_set_bottom(header, LXW_BORDER_THIN);
        number_header = workbook_add_format(workbook);
        format_set_bold(number_header);
        format_set_bottom(number_header, LXW_BORDER_THIN);
        format_set_align(number_header, LXW_ALIGN_RIGHT);
        indented_header = workbook_add_format(workbook);
        format_set_bold(indented_header);
        format_set_bottom(indented_header, LXW_BORDER_THIN);
        format_set_indent(indented_header, 1);
        indented_text = workbook_add_format(workbook);
        format_set_indent(indented_text, 1);
        date_time = workbook_add_format(workbook);
        format_set_num_format(date_time, "yyyy-mm-dd hh:mm:ss");
        duration = workbook_add_format(workbook);
        format_set_num_format(duration, "[h]:mm:ss");
        total_duration = workbook_add_format(workbook);
        format_set_num_format(total_duration, "[h]:mm:ss");
        format_set_bold(total_duration);
        format_set_top(total_duration, LXW_BORDER_THIN);
        total_label = workbook_add_format(workbook);
        format_set_bold(total_label);
        format_set_top(total_label, LXW_BORDER_THIN);
        format_set_indent(total_label, 1); // under the job names
        total_rule = workbook_add_format(workbook);
        format_set_top(total_rule, LXW_BORDER_THIN);
        // One format object for each look: the library looks a duplicate up anew for every cell.
        two_places = workbook_add_format(workbook);
        format_set_num_format(two_places, "0.00");
        percent = workbook_add_format(workbook);
        format_set_num_format(percent, "0%");
        note = workbook_add_format(workbook);
        format_set_italic(note);
        title = workbook_add_format(workbook);
        format_set_bold(title);
    }
};

// The characters a number takes as the sheet shows it without a number format.
std::size_t general_width(double value) {
    // Whole numbers, the slice counts and most shares, without formatting them.
    if (value == std::trunc(value) && std::fabs(value) < 1e9) {
        auto whole = static_cast<long long>(std::fabs(value));
        std::size_t digits = value < 0 ? 2 : 1;
        while (whole >= 10) {
            whole /= 10;
            ++digits;
        }
        return digits;
    }
    char buffer[32];
    return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.10g", value));
}

// The characters of a duration shown as [h]:mm:ss.
std::size_t duration_width(double seconds) {
    return std::to_string(static_cast<long long>(seconds) / 3600).size() + 6;
}

// A column's width for its widest shown value: two characters of margin, and no column so
// wide that the next ones leave the screen.
double column_width(std::size_t characters) {
    return static_cast<double>(std::clamp<std::size_t>(characters + 2, 8, 60));
}

// One worksheet; every call is checked, a refusal throws naming the workbook.
class Sheet {
  public:
    Sheet(lxw_worksheet* sheet, const Formats& formats, const std::string& path)
        : sheet_(sheet), formats_(formats), path_(path) {}

    lxw_worksheet* get() const { return sheet_; }

    // `indent`: the characters that the format's indent takes.
    void text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format = nullptr,
              std::size_t indent = 0) {
        if (text.empty())
            return;
        const std::string_view cut = cell_text(text);
        shown(col, utf8_length(cut) + indent);
        if (cut.size() == text.size())
            write_text(row, col, text, format);
        else
            write_text(row, col, std::string(cut), format);
    }
    void blank(lxw_row_t row, lxw_col_t col, lxw_format* format) {
        check(worksheet_write_blank(sheet_, row, col, format));
    }
    // Text that may run on into the empty cells to its right: it leaves the width alone.
    void note(lxw_row_t row, lxw_col_t col, const std::string& text) {
        write_text(row, col, text, formats_.note);
    }
    void title(lxw_row_t row, const std::string& text) { write_text(row, 0, text, formats_.title); }
    void number(lxw_row_t row, lxw_col_t col, double value) {
        shown(col, general_width(value));
        write_number(row, col, value, nullptr);
    }
    void count(lxw_row_t row, lxw_col_t col, std::size_t value) {
        number(row, col, static_cast<double>(value));
    }
    void duration(lxw_row_t row, lxw_col_t col, double seconds, lxw_format* format) {
        shown(col, duration_width(seconds));
        write_number(row, col, seconds / seconds_per_day, format);
    }
    void duration(lxw_row_t row, lxw_col_t col, Seconds seconds) {
        duration(row, col, static_cast<double>(seconds), formats_.duration);
    }
    void hours(lxw_row_t row, lxw_col_t col, double hours) {
        shown(col, std::to_string(static_cast<long long>(hours)).size() + 3);
        write_number(row, col, hours, formats_.two_places);
    }
    void percent(lxw_row_t row, lxw_col_t col, double ratio) {
        shown(col, std::to_string(std::llround(ratio * 100)).size() + 1);
        write_number(row, col, ratio, formats_.percent);
    }
    void date_time(lxw_row_t row, lxw_col_t col, const CivilTime& time) {
        shown(col, 19);
        lxw_datetime value = {time.year, time.month,  time.day,
                              time.hour, time.minute, static_cast<double>(time.second)};
        check(worksheet_write_datetime(sheet_, row, col, &value, formats_.date_time));
    }
    // A start time before the spreadsheet's first date stays text in the same form.
    void start(lxw_row_t row, lxw_col_t col, Seconds since_epoch) {
        const CivilTime time = civil_time(since_epoch);
        if (time.year >= 1900)
            return date_time(row, col, time);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                      time.day, time.hour, time.minute, time.second);
        text(row, col, buffer);
    }
    void cell(lxw_row_t row, lxw_col_t col, const Cell& cell, lxw_format* duration_format) {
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
    // A column's header, aligned as the column's values are.
    enum class Over { text, numbers, indented_text };
    void header(lxw_row_t row, lxw_col_t col, std::string_view name, Over over) {
        // Bold characters take about one more character's width.
        shown(col, utf8_length(name) + (over == Over::indented_text ? 2 : 1));
        write_text(row, col, std::string(name),
                   over == Over::numbers ? formats_.number_header
                   : over == Over::text  ? formats_.header
                                         : formats_.indented_header);
    }
    // A table's headers from column first_col on: the first over names, the others over
    // numbers.
    void header(lxw_row_t row, std::span<const std::string_view> names, lxw_col_t first_col = 0) {
        for (std::size_t col = 0; col < names.size(); ++col)
            header(row, static_cast<lxw_col_t>(first_col + col), names[col],
                   col > 0 ? Over::numbers : Over::text);
    }
    // Every column as wide as its widest value, its header included.
    void fit_columns() {
        for (std::size_t col = 0; col < widest_.size(); ++col)
            check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(col),
                                       static_cast<lxw_col_t>(col), column_width(widest_[col]),
                                       nullptr));
    }
    // Printed across at the largest scale, up to 100 %, at which every column fits within a
    // Letter page's margins (A4 is wider); LibreOffice reads "fit to one page wide" over a
    // sheet of many pages as a smaller scale than Excel does.
    void print_across() {
        // A character of the workbook's font, Calibri 11, takes 7 pixels of 96 to the inch in
        // Excel and about 7.4 in LibreOffice, whose width is taken; the library adds 0.71 to a
        // column's width, and a column 5 pixels of padding.
        double pixels = 0;
        for (const std::size_t characters : widest_)
            pixels += (column_width(characters) + 0.71) * 7.5 + 5;
        constexpr double letter_width = 9.6 * 96;
        worksheet_set_landscape(sheet_);
        worksheet_set_print_scale(
            sheet_, static_cast<uint16_t>(
                        std::clamp(std::floor(100 * letter_width / pixels), 10.0, 100.0)));
    }
    // A first row of headers that stays in view and is printed at the top of every page.
    void headers_kept() {
        worksheet_freeze_panes(sheet_, 1, 0);
        check(worksheet_repeat_rows(sheet_, 0, 0));
    }
    // The same, filtering the rows below it, down to last_row. Called before the rows are
    // written, which are not revisited.
    void table(lxw_row_t last_row, lxw_col_t columns) {
        headers_kept();
        check(worksheet_autofilter(sheet_, 0, 0, last_row, static_cast<lxw_col_t>(columns - 1)));
    }
    void check(lxw_error error) const { check_library_call(error, path_); }

  private:
    void shown(lxw_col_t col, std::size_t characters) {
        if (col >= widest_.size())
            widest_.resize(col + 1u);
        widest_[col] = std::max(widest_[col], characters);
    }
    void write_text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format) {
        const StoredText stored = stored_text(text);
        check(worksheet_write_string(sheet_, row, col,
                                     (stored.escaped ? stored.text : text).c_str(), format));
    }
    void write_number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format) {
        check(worksheet_write_number(sheet_, row, col, value, format));
    }

    lxw_worksheet* sheet_;
    const Formats& formats_;
    const std::string& path_;
    std::vector<std::size_t> widest_;
};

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
std::vector<bool> number_columns(const std::vector<JobRecord>& table,
                                 const std::vector<std::string>& columns) {
    std::vector<bool> numbers(columns.size(), false);
    for (std::size_t col = 0; col < columns.size(); ++col) {
        if (typed_field(columns[col]))
            continue;
        bool any = false;
        bool all = true;
        for (std::size_t i = 0; all && i + 1 < table.size(); ++i) {
            const FieldValue* value = field_at(table[i], columns, col);
            const std::string text = value != nullptr ? value_text(*value) : std::string();
            any = any || !text.empty();
            all = text.empty() || plain_number(text).has_value();
        }
        numbers[col] = any && all;
    }
    return numbers;
}

// The statistics table, one typed row per record, the totals record last.
void write_jobs(Sheet& sheet, const std::vector<JobRecord>& table, const Formats& formats) {
    const std::vector<std::string> columns = statistics_columns(table);
    // The filter covers the jobs; the totals row stays below them.
    sheet.table(static_cast<lxw_row_t>(table.empty() ? 0 : table.size() - 1),
                static_cast<lxw_col_t>(std::max<std::size_t>(columns.size(), 1)));
    const std::vector<bool> numbers = number_columns(table, columns);
    for (std::size_t col = 0; col < columns.size(); ++col)
        sheet.header(0, static_cast<lxw_col_t>(col), columns[col],
                     typed_field(columns[col]) || numbers[col] ? Sheet::Over::numbers
                                                               : Sheet::Over::indented_text);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto row = static_cast<lxw_row_t>(i + 1);
        // The totals row says that it is one, under a rule across the table.
        const bool totals = i + 1 == table.size();
        for (std::size_t col = 0; col < columns.size(); ++col) {
            const FieldValue* value = field_at(table[i], columns, col);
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
    }
    sheet.fit_columns();
}

// Where one of the summary's tables stands, for its chart.
struct TableRows {
    lxw_row_t first = 0; // first row of data, below the header
    lxw_row_t last = 0;
    lxw_col_t col = 0; // its first column, which names the rows
};

// "1 job that ends before it starts", "3 jobs that end before they start"; with a joint of ", ",
// "1 job, ends before it starts".
std::string ends_before_start_text(std::size_t jobs, const char* joint = " that ") {
    return std::to_string(jobs) + (jobs == 1 ? " job" : " jobs") + joint +
           (jobs == 1 ? "ends before it starts" : "end before they start");
}

// The status table's name for a group of jobs.
std::string status_group(const std::string& status) {
    return status.empty() ? "(none)" : status;
}

void write_average(Sheet& sheet, lxw_row_t row, lxw_col_t col, const JobTotals& totals) {
    if (const auto average = totals.average())
        sheet.duration(row, col, *average);
}

void write_accuracy(Sheet& sheet, lxw_row_t row, lxw_col_t col, const JobTotals& totals) {
    if (const auto accuracy = totals.estimate_accuracy())
        sheet.percent(row, col, *accuracy);
}

// A week with its Monday, "2023-W18 (1 May)", for a person to place it; a month as "2023-05".
std::string period_label(const IsoWeek& week) {
    return week.placed_label();
}
std::string period_label(const CalendarMonth& month) {
    return month.label();
}

// One table of jobs and print hours by week or month, from column col on, row 0 its header.
template <typename Period> class PeriodTable {
  public:
    PeriodTable(std::string_view name, const std::vector<std::pair<Period, JobTotals>>& periods,
                lxw_col_t col)
        : name_(name), periods_(periods), col_(col) {}

    std::size_t rows() const { return periods_.size() + 1; }
    TableRows rows_of_data() const { return {1, static_cast<lxw_row_t>(periods_.size()), col_}; }
    void write(Sheet& sheet, lxw_row_t row) const {
        if (row == 0) {
            const std::string_view header[] = {name_, "Jobs", "Print hours"};
            return sheet.header(0, header, col_);
        }
        if (row > periods_.size())
            return;
        const auto& [period, totals] = periods_[row - 1];
        sheet.text(row, col_, period_label(period));
        sheet.count(row, col_ + 1, totals.jobs);
        sheet.hours(row, col_ + 2, hours_of(totals.time));
    }

  private:
    std::string_view name_;
    const std::vector<std::pair<Period, JobTotals>>& periods_;
    lxw_col_t col_;
};

// The jobs and print hours of every week, and beside them of every month when the jobs span more
// than a year, under one header row that stays in view and is printed on every page. Returns the
// rows that the time chart plots: the months when it is by month, else the weeks.
TableRows write_timeline(Sheet& sheet, const WorkbookSummary& summary) {
    sheet.headers_kept();
    const bool by_month = summary.time_chart.by_month;
    const PeriodTable months("Month", summary.by_month, 0);
    const PeriodTable weeks("Week", summary.by_week, by_month ? 4 : 0);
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

// The title, the figures, then the tables by finish status and by recipe, at the sheet's normal
// size. The recipe table comes last, so that where it runs on over pages its header row heads
// each of them. Returns the rows of the recipe table, which its chart plots.
TableRows write_summary(Sheet& sheet, const WorkbookSummary& summary,
                        const JobRecord* totals_record, std::optional<Seconds> run_started,
                        const Formats& formats) {
    lxw_row_t row = 0;
    sheet.title(row++, summary_title(summary, run_started));
    ++row;
    const auto label = [&](const char* text) { sheet.text(row, 0, text); };
    label("Job logs listed");
    sheet.count(row++, 1, summary.jobs_listed);
    label("Jobs collected");
    sheet.count(row++, 1, summary.all.jobs);
    label("Jobs left out");
    sheet.count(row++, 1, summary.jobs_left_out);
    // The jobs with a print time; where a job ends before it starts, the statistics file's
    // total (which counts its negative time) follows on a line of its own, said to be that.
    label("Total print time");
    sheet.duration(row, 1, summary.all.time);
    const std::size_t backwards = summary.ends_before_start;
    if (backwards > 0)
        sheet.note(row, 2,
                   backwards == 1 ? "without the job that ends before it starts"
                                  : "without the " + std::to_string(backwards) +
                                        " jobs that end before they start");
    ++row;
    if (const FieldValue* total =
            totals_record != nullptr ? totals_record->find("Time spent") : nullptr;
        total != nullptr && backwards > 0) {
        sheet.text(row, 0, "statistics.csv total, with " + ends_before_start_text(backwards));
        sheet.cell(row++, 1, job_cell("Time spent", *total), formats.duration);
    }
    label("Average print time");
    write_average(sheet, row++, 1, summary.all);
    label("Longest job");
    if (summary.longest_job) {
        sheet.duration(row, 1, summary.longest_time);
        sheet.text(row, 2, *summary.longest_job);
    }
    ++row;
    label("First start");
    if (summary.first_start)
        sheet.start(row, 1, *summary.first_start);
    ++row;
    label("Last start");
    if (summary.last_start)
        sheet.start(row, 1, *summary.last_start);
    ++row;
    label("Estimate accuracy");
    write_accuracy(sheet, row, 1, summary.all);
    if (summary.all.estimate_accuracy())
        sheet.note(row, 2, "the real time as a share of the estimate: 100% on time, more ran over");
    ++row;
    label("Jobs with an estimate");
    sheet.count(row++, 1, summary.all.estimated);
    label("Jobs that end before they start");
    sheet.count(row++, 1, summary.ends_before_start);

    ++row;
    static constexpr std::string_view status_header[] = {"Finish Status", "Jobs", "Time"};
    sheet.header(row++, status_header);
    for (const auto& [status, totals] : summary.by_status) {
        sheet.text(row, 0, status_group(status));
        sheet.count(row, 1, totals.jobs);
        if (totals.timed == 0)
            sheet.text(row++, 2, ends_before_start_text(totals.jobs, ", "));
        else
            sheet.duration(row++, 2, totals.time);
    }

    ++row;
    // The print time once, in hours, which the recipe chart plots.
    static constexpr std::string_view recipe_header[] = {
        "Recipe", "Jobs", "Print hours", "Average time", "Estimate accuracy", "Jobs with estimate"};
    sheet.check(worksheet_repeat_rows(sheet.get(), row, row));
    sheet.header(row++, recipe_header);
    TableRows recipes{row, row};
    for (const auto& [recipe, totals] : summary.by_recipe) {
        sheet.text(row, 0, recipe_group(recipe));
        sheet.count(row, 1, totals.jobs);
        if (totals.timed == 0)
            // Only jobs that end before they start: no time, rather than one of 0:00:00.
            sheet.text(row, 2, ends_before_start_text(totals.jobs, ", "));
        else
            sheet.hours(row, 2, hours_of(totals.time));
        write_average(sheet, row, 3, totals);
        write_accuracy(sheet, row, 4, totals);
        sheet.count(row++, 5, totals.estimated);
    }
    recipes.last = row - 1;
    sheet.fit_columns();
    sheet.print_across();
    return recipes;
}

// Every job with both times, in hours, for the scatter chart and for reading job by job.
// Four decimals: the sheet shows two, and shorter numbers keep the package small.
double four_places(double value) {
    return std::round(value * 1e4) / 1e4;
}

// The hours that both axes of the scatter chart run to: the longest time, whole hours.
double scatter_top(const WorkbookSummary& summary) {
    Seconds most = 0;
    for (const EstimatePoint& point : summary.estimates)
        most = std::max({most, point.estimate, point.time});
    return std::max(1.0, std::ceil(hours_of(most)));
}

// Where the line "estimate = real time" is, beside the jobs (columns E and F, rows 2 and 3).
constexpr lxw_col_t line_col = 4;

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

void write_left_out(Sheet& sheet, const std::vector<LeftOutJob>& left_out) {
    sheet.table(static_cast<lxw_row_t>(left_out.size()), 2);
    sheet.header(0, 0, "Job log", Sheet::Over::text);
    sheet.header(0, 1, "Reason", Sheet::Over::text);
    lxw_row_t row = 1;
    for (const LeftOutJob& job : left_out) {
        sheet.text(row, 0, job.job_log);
        sheet.text(row++, 1, std::string(reason_text(job.reason)));
    }
    sheet.fit_columns();
}

constexpr lxw_color_t bar_colour = 0x4472C4;
constexpr lxw_color_t set_apart_colour = 0xA5A5A5;
constexpr lxw_color_t line_colour = 0xC00000;

lxw_chart* new_chart(lxw_workbook* workbook, uint8_t type, const char* title,
                     const char* category_axis, const char* value_axis) {
    lxw_chart* chart = workbook_add_chart(workbook, type);
    if (chart == nullptr)
        throw std::bad_alloc();
    chart_title_set_name(chart, title);
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    chart_axis_set_name(chart->x_axis, category_axis);
    chart_axis_set_name(chart->y_axis, value_axis);
    return chart;
}

lxw_chart_series* add_series(lxw_chart* chart, const char* sheet_name, lxw_row_t first,
                             lxw_row_t last, lxw_col_t category_col, lxw_col_t value_col) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (series == nullptr)
        throw std::bad_alloc();
    chart_series_set_categories(series, sheet_name, first, category_col, last, category_col);
    chart_series_set_values(series, sheet_name, first, value_col, last, value_col);
    return series;
}

// Every how many bars a label is drawn, so that about forty labels at most stand on the axis:
// months by the month, quarter, half year or year; weeks by one or two.
uint16_t label_interval(std::size_t bars, bool months) {
    constexpr std::size_t most_labels = 40;
    std::size_t interval = 1;
    while (bars > interval * most_labels) {
        if (months)
            interval = interval < 3 ? interval + 1 : interval < 12 ? interval * 2 : interval + 12;
        else
            ++interval;
    }
    return static_cast<uint16_t>(std::min<std::size_t>(interval, UINT16_MAX));
}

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
    void caption(lxw_format* format) {
        check(worksheet_write_string(
            sheet_, 0, 0,
            summary_.all.jobs == 0 ? "No jobs, no charts."
                                   : "The tables of Timeline and Summary as charts, one a page.",
            format));
    }

    // time_axis: the rows of the Timeline that the time chart plots; recipes: the rows of the
    // Summary's recipe table.
    void add(const TableRows& time_axis, const TableRows& recipes) {
        if (!summary_.by_week.empty())
            insert(time_chart(time_axis));
        if (!summary_.by_recipe.empty())
            insert(recipe_chart(recipes));
        if (!summary_.estimates.empty())
            insert(estimate_chart());
        page_breaks_.push_back(0);
        check(worksheet_set_h_pagebreaks(sheet_, page_breaks_.data()));
    }

  private:
    // 840 by 576 pixels, under 30 rows of 20; a page across holds 33 rows, the first page the
    // caption too.
    static constexpr lxw_row_t rows_per_chart = 31;

    void insert(lxw_chart* chart) {
        const auto row = static_cast<lxw_row_t>(1 + charts_ * rows_per_chart);
        lxw_chart_options options = {};
        options.x_offset = 10;
        options.y_offset = 10;
        options.x_scale = 1.75;
        options.y_scale = 2.0;
        check(worksheet_insert_chart_opt(sheet_, row, 0, chart, &options));
        if (charts_ > 0)
            page_breaks_.push_back(row);
        ++charts_;
    }

    void check(lxw_error error) const { check_library_call(error, path_); }

    lxw_chart* time_chart(const TableRows& rows) {
        const TimeChart& time = summary_.time_chart;
        lxw_chart* chart =
            new_chart(workbook_, LXW_CHART_COLUMN, time.title, time.period, "Print hours");
        lxw_chart_series* series =
            add_series(chart, "Timeline", rows.first, rows.last, rows.col, rows.col + 2);
        lxw_chart_fill fill = {};
        fill.color = bar_colour;
        chart_series_set_fill(series, &fill);
        chart_set_series_gap(chart, 50);
        chart_axis_set_interval_unit(chart->x_axis,
                                     label_interval(rows.last - rows.first + 1, time.by_month));
        lxw_chart_font labels = {};
        labels.rotation = -45;
        chart_axis_set_num_font(chart->x_axis, &labels);
        return chart;
    }

    lxw_chart* recipe_chart(const TableRows& rows) {
        // A bar chart's x axis is the horizontal one, which holds the values.
        lxw_chart* chart =
            new_chart(workbook_, LXW_CHART_BAR, recipe_chart_title, "Print hours", "Recipe");
        lxw_chart_series* series = add_series(chart, "Summary", rows.first, rows.last, 0, 2);
        // The jobs without a recipe, last, in grey: they are no recipe of their own.
        // (The library copies the points.)
        std::vector<lxw_chart_fill> fills(summary_.by_recipe.size());
        std::vector<lxw_chart_point> points(fills.size());
        std::vector<lxw_chart_point*> point_list;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            fills[i].color =
                summary_.by_recipe[i].first == no_recipe ? set_apart_colour : bar_colour;
            points[i].fill = &fills[i];
            point_list.push_back(&points[i]);
        }
        point_list.push_back(nullptr);
        if (chart_series_set_points(series, point_list.data()) != LXW_NO_ERROR)
            throw std::bad_alloc();
        // Recipes read from top to bottom in the table's order, the hours still below them;
        // every recipe named, in a size that leaves room for thirty.
        chart_axis_set_reverse(chart->y_axis);
        chart_axis_set_crossing_max(chart->y_axis);
        chart_axis_set_interval_unit(chart->y_axis, 1);
        lxw_chart_font names = {};
        names.size = 9;
        chart_axis_set_num_font(chart->y_axis, &names);
        return chart;
    }

    lxw_chart* estimate_chart() {
        lxw_chart* chart =
            new_chart(workbook_, LXW_CHART_SCATTER, "Estimated against real time per job",
                      "Estimated hours", "Real hours (above the line: ran over the estimate)");
        chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
        lxw_chart_series* jobs = add_series(
            chart, "Estimates", 1, static_cast<lxw_row_t>(summary_.estimates.size()), 1, 2);
        chart_series_set_name(jobs, "Jobs");
        chart_series_set_marker_type(jobs, LXW_CHART_MARKER_CIRCLE);
        // Many jobs: small markers that let each other and the line show through, so that a
        // crowd of them reads as a deeper colour instead of a blot over the line.
        constexpr std::size_t crowded = 200;
        const bool many = summary_.estimates.size() > crowded;
        chart_series_set_marker_size(jobs, many ? 3 : 7);
        lxw_chart_fill fill = {};
        fill.color = bar_colour;
        fill.transparency = many ? 60 : 0;
        chart_series_set_marker_fill(jobs, &fill);
        lxw_chart_line border = {};
        border.color = bar_colour;
        border.none = many ? LXW_TRUE : LXW_FALSE;
        chart_series_set_marker_line(jobs, &border);
        // Jobs above the line ran over their estimate. Added after the jobs, it is drawn over
        // them.
        lxw_chart_series* line = add_series(chart, "Estimates", 1, 2, line_col, line_col + 1);
        chart_series_set_name(line, "estimate = real time");
        chart_series_set_marker_type(line, LXW_CHART_MARKER_NONE);
        lxw_chart_line stroke = {};
        stroke.color = line_colour;
        stroke.width = 1.5;
        stroke.dash_type = LXW_CHART_LINE_DASH_DASH;
        chart_series_set_line(line, &stroke);
        // The same scale on both axes, so that an exact estimate lies on the line.
        const double top = scatter_top(summary_);
        for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
            chart_axis_set_min(axis, 0);
            chart_axis_set_max(axis, top);
        }
        return chart;
    }

    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    const WorkbookSummary& summary_;
    const std::string& path_;
    std::size_t charts_ = 0;
    std::vector<lxw_row_t> page_breaks_; // ended by 0, as the library takes them
};

// The workbook's creation date: the last end time of its jobs, so that the same jobs give the
// same bytes; without one, the date that the members of the package carry (1980-01-01).
std::time_t created(std::span<const JobRecord> jobs) {
    Seconds last = 315532800;
    for (const JobRecord& job : jobs)
        if (const auto* end = job.find_as<DateTime>("End Time"))
            last = std::max(last, end->seconds);
    return static_cast<std::time_t>(last);
}

// The workbook library's handle: closed (written) on request, freed unwritten otherwise.
class WorkbookHandle {
  public:
    WorkbookHandle(const std::string& file, const std::string& temporary_folder,
                   const std::string& path)
        : temporary_folder_(temporary_folder), path_(path) {
        lxw_workbook_options options = {};
        // Each row goes to a temporary file as soon as the next one starts.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = temporary_folder_.data();
        workbook_ = workbook_new_opt(file.c_str(), &options);
        if (workbook_ == nullptr)
            check_library_call(LXW_ERROR_MEMORY_MALLOC_FAILED, path_);
    }
    ~WorkbookHandle() {
        if (workbook_ != nullptr)
            lxw_workbook_free(workbook_);
    }
    WorkbookHandle(const WorkbookHandle&) = delete;
    WorkbookHandle& operator=(const WorkbookHandle&) = delete;

    lxw_workbook* get() const { return workbook_; }

    // A sheet printed at its normal size; for a table somewhat too wide for that, across the
    // page with every column on one page; for one far too wide (the jobs' sixteen columns),
    // across the page at a scale that keeps the text legible (Calibri 11 at 75 %, above 8 pt),
    // its first column (the job's name) repeated on every page, as its header row is. Every page
    // says below which sheet it belongs to and which page of how many it is.
    enum class Printed { normal_size, one_page_wide, legible_wide };
    lxw_worksheet* add_sheet(const char* name, Printed printed) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name);
        if (sheet == nullptr)
            throw std::runtime_error("cannot write '" + path_ + "': no sheet '" + name + "'");
        check(worksheet_set_footer(sheet, "&C&A, page &P of &N"));
        if (printed != Printed::normal_size)
            worksheet_set_landscape(sheet);
        if (printed == Printed::one_page_wide)
            worksheet_fit_to_pages(sheet, 1, 0);
        if (printed == Printed::legible_wide) {
            worksheet_set_print_scale(sheet, 75);
            check(worksheet_repeat_columns(sheet, 0, 0));
        }
        return sheet;
    }

    // Writes the package. A failure of the file system (a full disk, say) keeps the system's
    // reason, as the statistics file's does.
    void close() {
        errno = 0;
        const lxw_error error = workbook_close(std::exchange(workbook_, nullptr));
        const int system_error = errno;
        if (system_error != 0 &&
            (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
             error == LXW_ERROR_ZIP_FILE_OPERATION))
            throw FileError("cannot write", path_,
                            std::error_code(system_error, std::generic_category()));
        check(error);
    }

    void check(lxw_error error) const { check_library_call(error, path_); }

  private:
    lxw_workbook* workbook_ = nullptr;
    std::string temporary_folder_;
    const std::string& path_;
};

void write_workbook(const std::string& file, const std::string& path,
                    const std::string& temporary_folder, const std::vector<JobRecord>& table,
                    const RunSummary& run, const WorkbookSummary& summary) {
    const std::span<const JobRecord> jobs = table_jobs(table);
    const ClassicNumbers classic_numbers;
    WorkbookHandle workbook(file, temporary_folder, path);
    lxw_doc_properties properties = {};
    properties.created = created(jobs);
    workbook.check(workbook_set_properties(workbook.get(), &properties));
    const Formats formats(workbook.get());
    using Printed = WorkbookHandle::Printed;
    Sheet summary_sheet(workbook.add_sheet("Summary", Printed::normal_size), formats, path);
    Sheet timeline_sheet(workbook.add_sheet("Timeline", Printed::normal_size), formats, path);
    Charts charts(workbook.get(), workbook.add_sheet("Charts", Printed::normal_size), summary,
                  path);
    Sheet jobs_sheet(workbook.add_sheet("Jobs", Printed::legible_wide), formats, path);
    Sheet estimates_sheet(workbook.add_sheet("Estimates", Printed::one_page_wide), formats, path);
    Sheet left_out_sheet(workbook.add_sheet("Left out", Printed::normal_size), formats, path);

    charts.caption(formats.note);
    const TableRows recipes = write_summary(
        summary_sheet, summary, table.empty() ? nullptr : &table.back(), run.started_at, formats);
    charts.add(write_timeline(timeline_sheet, summary), recipes);
    write_jobs(jobs_sheet, table, formats);
    write_estimates(estimates_sheet, summary, jobs);
    write_left_out(left_out_sheet, run.left_out);
    workbook.close();
}

} // namespace

std::string workbook_path(const std::string& folder) {
    return folder + (folder.ends_with('/') ? "" : "/") + "statistics.xlsx";
}

std::span<const JobRecord> table_jobs(const std::vector<JobRecord>& table) {
    return {table.data(), table.empty() ? 0 : table.size() - 1};
}

void save_workbook(const std::vector<JobRecord>& table, const RunSummary& run,
                   const std::string& folder) {
    const WorkbookSummary summary =
        summarise_jobs(table_jobs(table), run.jobs_listed, run.left_out.size());
    WorkbookDraft(table, run, summary, folder).put_in_place();
}

WorkbookDraft::WorkbookDraft(const std::vector<JobRecord>& table, const RunSummary& run,
                             const WorkbookSummary& summary, const std::string& folder)
    : file_(workbook_path(folder)) {
    // The library opens the file by its name; its own temporary files go to the output folder
    // too.
    file_.close();
    write_workbook(library_path(file_.temporary()), file_.target(), library_path(folder), table,
                   run, summary);
}

void WorkbookDraft::put_in_place() {
    file_.put_in_place();
}

} // namespace logger
