#include "results/statistics_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <filesystem>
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

namespace fs = std::filesystem;

namespace logger {
namespace {

constexpr double seconds_per_day = 86400;
constexpr double seconds_per_hour = 3600;
// The most characters a spreadsheet cell holds.
constexpr std::size_t cell_characters = 32767;

std::size_t utf8_length(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text cut after the cell's limit of characters; statistics.csv keeps it whole.
std::string_view cell_text(std::string_view text) {
    if (text.size() <= cell_characters)
        return text;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((text[at] & 0xC0) != 0x80 && ++characters > cell_characters)
            return text.substr(0, at);
    }
    return text;
}

// The number formats and styles of the workbook.
struct Formats {
    lxw_format* header;
    lxw_format* date_time;
    lxw_format* duration;
    lxw_format* total_duration;
    lxw_format* two_places; // hours and ratios

    explicit Formats(lxw_workbook* workbook) {
        header = workbook_add_format(workbook);
        format_set_bold(header);
        format_set_bottom(header, LXW_BORDER_THIN);
        date_time = workbook_add_format(workbook);
        format_set_num_format(date_time, "yyyy-mm-dd hh:mm:ss");
        duration = workbook_add_format(workbook);
        format_set_num_format(duration, "[h]:mm:ss");
        total_duration = workbook_add_format(workbook);
        format_set_num_format(total_duration, "[h]:mm:ss");
        format_set_bold(total_duration);
        // One format object for each look: the library looks a duplicate up anew for every cell.
        two_places = workbook_add_format(workbook);
        format_set_num_format(two_places, "0.00");
    }
};

// One worksheet; every call is checked, a refusal throws naming the workbook.
class Sheet {
  public:
    Sheet(lxw_worksheet* sheet, const Formats& formats, const std::string& path)
        : sheet_(sheet), formats_(formats), path_(path) {}

    lxw_worksheet* get() const { return sheet_; }

    void text(lxw_row_t row, lxw_col_t col, const std::string& text, lxw_format* format = nullptr) {
        if (text.empty())
            return;
        const std::string_view cut = cell_text(text);
        check(worksheet_write_string(
            sheet_, row, col, cut.size() == text.size() ? text.c_str() : std::string(cut).c_str(),
            format));
    }
    void number(lxw_row_t row, lxw_col_t col, double value, lxw_format* format = nullptr) {
        check(worksheet_write_number(sheet_, row, col, value, format));
    }
    void count(lxw_row_t row, lxw_col_t col, std::size_t value) {
        number(row, col, static_cast<double>(value));
    }
    void duration(lxw_row_t row, lxw_col_t col, Seconds seconds, lxw_format* format = nullptr) {
        number(row, col, static_cast<double>(seconds) / seconds_per_day,
               format != nullptr ? format : formats_.duration);
    }
    void hours(lxw_row_t row, lxw_col_t col, Seconds seconds) {
        number(row, col, static_cast<double>(seconds) / seconds_per_hour, formats_.two_places);
    }
    void date_time(lxw_row_t row, lxw_col_t col, const CivilTime& time) {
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
            return text(row, col, cell.text);
        case Cell::Kind::number:
            return number(row, col, cell.number);
        case Cell::Kind::date_time:
            return date_time(row, col, cell.date_time);
        case Cell::Kind::duration:
            return number(row, col, cell.number / seconds_per_day, duration_format);
        }
    }
    void header(lxw_row_t row, std::span<const std::string_view> names) {
        for (std::size_t col = 0; col < names.size(); ++col)
            text(row, static_cast<lxw_col_t>(col), std::string(names[col]), formats_.header);
    }
    void width(lxw_col_t first, lxw_col_t last, double width) {
        check(worksheet_set_column(sheet_, first, last, width, nullptr));
    }
    // A header row that stays in view and filters the rows below it, down to last_row. Called
    // before the rows are written, which are not revisited.
    void table(lxw_row_t last_row, lxw_col_t columns) {
        worksheet_freeze_panes(sheet_, 1, 0);
        worksheet_repeat_rows(sheet_, 0, 0);
        check(worksheet_autofilter(sheet_, 0, 0, last_row, static_cast<lxw_col_t>(columns - 1)));
    }
    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            throw std::runtime_error("cannot write '" + path_ + "': " + lxw_strerror(error));
    }

  private:
    lxw_worksheet* sheet_;
    const Formats& formats_;
    const std::string& path_;
};

// The display width of a job cell in characters.
std::size_t shown_width(const Cell& cell) {
    switch (cell.kind) {
    case Cell::Kind::blank:
        return 0;
    case Cell::Kind::text:
        return utf8_length(cell.text);
    case Cell::Kind::number:
        return 10;
    case Cell::Kind::date_time:
        return 19;
    case Cell::Kind::duration:
        return std::to_string(static_cast<long long>(cell.number) / 3600).size() + 6;
    }
    return 0;
}

double column_width(std::size_t characters) {
    return static_cast<double>(std::clamp<std::size_t>(characters + 2, 8, 60));
}

// The statistics table, one typed row per record, the totals record last.
void write_jobs(Sheet& sheet, const std::vector<JobRecord>& table, const Formats& formats) {
    const std::vector<std::string> columns = statistics_columns(table);
    // The filter covers the jobs; the totals row stays below them.
    sheet.table(static_cast<lxw_row_t>(table.empty() ? 0 : table.size() - 1),
                static_cast<lxw_col_t>(std::max<std::size_t>(columns.size(), 1)));
    const std::vector<std::string_view> names(columns.begin(), columns.end());
    sheet.header(0, names);
    std::vector<std::size_t> widest(columns.size());
    for (std::size_t col = 0; col < columns.size(); ++col)
        widest[col] = utf8_length(columns[col]);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& fields = table[i].fields();
        const bool totals = i + 1 == table.size();
        for (std::size_t col = 0; col < columns.size(); ++col) {
            // Records keep their fields in the columns' order; others are looked up.
            const FieldValue* value = col < fields.size() && fields[col].first == columns[col]
                                          ? &fields[col].second
                                          : table[i].find(columns[col]);
            if (value == nullptr)
                continue;
            const Cell cell = job_cell(columns[col], *value);
            widest[col] = std::max(widest[col], shown_width(cell));
            sheet.cell(static_cast<lxw_row_t>(i + 1), static_cast<lxw_col_t>(col), cell,
                       totals ? formats.total_duration : formats.duration);
        }
    }
    for (std::size_t col = 0; col < columns.size(); ++col)
        sheet.width(static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                    column_width(widest[col]));
}

// Where the summary's tables stand, for the charts.
struct TableRows {
    lxw_row_t first = 0; // first row of data, below the header
    lxw_row_t last = 0;
    bool empty() const { return last < first; }
};

std::string group_name(const std::string& name) {
    return name.empty() ? "(none)" : name;
}

void write_average(Sheet& sheet, lxw_row_t row, lxw_col_t col, const JobTotals& totals) {
    if (const auto average = totals.average())
        sheet.duration(row, col, *average);
}

void write_accuracy(Sheet& sheet, lxw_row_t row, lxw_col_t col, const JobTotals& totals,
                    const Formats& formats) {
    if (const auto accuracy = totals.estimate_accuracy())
        sheet.number(row, col, *accuracy, formats.two_places);
}

struct SummaryRows {
    TableRows recipes;
    TableRows weeks;
};

SummaryRows write_summary(Sheet& sheet, const WorkbookSummary& summary,
                          std::span<const JobRecord> jobs, const Formats& formats) {
    // Wide enough for the labels, a date-time and the tables' headers.
    static constexpr double widths[] = {36, 20, 12, 12, 14, 18, 19, 4};
    for (lxw_col_t col = 0; col < std::size(widths); ++col)
        sheet.width(col, col, widths[col]);

    lxw_row_t row = 0;
    const auto label = [&](const char* text) { sheet.text(row, 0, text); };
    label("Job logs listed");
    sheet.count(row++, 1, summary.jobs_listed);
    label("Jobs collected");
    sheet.count(row++, 1, summary.all.jobs);
    label("Jobs left out");
    sheet.count(row++, 1, summary.jobs_left_out);
    label("Total print time");
    sheet.duration(row++, 1, summary.all.time);
    label("Average print time");
    write_average(sheet, row++, 1, summary.all);
    label("Longest job");
    if (summary.longest_job) {
        sheet.duration(row, 1, summary.longest_time);
        sheet.text(row, 2, jobs[*summary.longest_job].text("File Name"));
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
    label("Estimate accuracy (time spent / estimate)");
    write_accuracy(sheet, row++, 1, summary.all, formats);
    label("Jobs with an estimate");
    sheet.count(row++, 1, summary.all.estimated);
    label("Jobs that end before they start");
    sheet.count(row++, 1, summary.ends_before_start);

    SummaryRows rows;
    ++row;
    static constexpr std::string_view recipe_header[] = {"Recipe",
                                                         "Jobs",
                                                         "Print hours",
                                                         "Total time",
                                                         "Average time",
                                                         "Estimate accuracy",
                                                         "Jobs with estimate"};
    sheet.header(row++, recipe_header);
    rows.recipes.first = row;
    for (const auto& [recipe, totals] : summary.by_recipe) {
        sheet.text(row, 0, group_name(recipe));
        sheet.count(row, 1, totals.jobs);
        sheet.hours(row, 2, totals.time);
        sheet.duration(row, 3, totals.time);
        write_average(sheet, row, 4, totals);
        write_accuracy(sheet, row, 5, totals, formats);
        sheet.count(row++, 6, totals.estimated);
    }
    rows.recipes.last = row - 1;

    ++row;
    static constexpr std::string_view status_header[] = {"Finish Status", "Jobs", "Time"};
    sheet.header(row++, status_header);
    for (const auto& [status, totals] : summary.by_status) {
        sheet.text(row, 0, group_name(status));
        sheet.count(row, 1, totals.jobs);
        sheet.duration(row++, 2, totals.time);
    }

    ++row;
    static constexpr std::string_view week_header[] = {"Week", "Jobs", "Print hours"};
    sheet.header(row++, week_header);
    rows.weeks.first = row;
    for (const auto& [week, totals] : summary.by_week) {
        sheet.text(row, 0, week.label());
        sheet.count(row, 1, totals.jobs);
        sheet.hours(row++, 2, totals.time);
    }
    rows.weeks.last = row - 1;
    return rows;
}

// Every job with both times, in hours, for the scatter chart and for reading job by job.
// Four decimals: the sheet shows two, and shorter numbers keep the package small.
double four_places(double value) {
    return std::round(value * 1e4) / 1e4;
}

void write_estimates(Sheet& sheet, const WorkbookSummary& summary, std::span<const JobRecord> jobs,
                     const Formats& formats) {
    static constexpr std::string_view header[] = {"File Name", "Estimated hours", "Real hours"};
    sheet.width(0, 0, 30);
    sheet.width(1, 2, 16);
    sheet.table(static_cast<lxw_row_t>(summary.estimates.size()), 3);
    sheet.header(0, header);
    lxw_row_t row = 1;
    for (const EstimatePoint& point : summary.estimates) {
        if (const FieldValue* name = jobs[point.job].find("File Name"))
            if (const auto* text = std::get_if<std::string>(name))
                sheet.text(row, 0, *text);
        sheet.number(row, 1, four_places(static_cast<double>(point.estimate) / seconds_per_hour),
                     formats.two_places);
        sheet.number(row, 2, four_places(static_cast<double>(point.time) / seconds_per_hour),
                     formats.two_places);
        ++row;
    }
}

void write_left_out(Sheet& sheet, const std::vector<LeftOutJob>& left_out) {
    static constexpr std::string_view header[] = {"Job log", "Reason"};
    std::size_t widest_log = 7;
    std::size_t widest_reason = 6;
    for (const LeftOutJob& job : left_out) {
        widest_log = std::max(widest_log, utf8_length(job.job_log));
        widest_reason = std::max(widest_reason, reason_text(job.reason).size());
    }
    sheet.width(0, 0, column_width(widest_log));
    sheet.width(1, 1, column_width(widest_reason));
    sheet.table(static_cast<lxw_row_t>(left_out.size()), 2);
    sheet.header(0, header);
    lxw_row_t row = 1;
    for (const LeftOutJob& job : left_out) {
        sheet.text(row, 0, job.job_log);
        sheet.text(row++, 1, std::string(reason_text(job.reason)));
    }
}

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

// Print hours per week and per recipe, and estimated against real hours job by job, beside
// the summary's tables. A chart without data is left out.
void add_charts(lxw_workbook* workbook, Sheet& summary_sheet, const SummaryRows& rows,
                const WorkbookSummary& summary) {
    const auto insert = [&](lxw_row_t row, lxw_chart* chart) {
        lxw_chart_options options = {};
        options.x_scale = 1.5;
        options.y_scale = 1.2;
        summary_sheet.check(
            worksheet_insert_chart_opt(summary_sheet.get(), row, 8, chart, &options));
    };
    if (!rows.weeks.empty()) {
        lxw_chart* chart =
            new_chart(workbook, LXW_CHART_COLUMN, "Print hours per week", "Week", "Print hours");
        add_series(chart, "Summary", rows.weeks.first, rows.weeks.last, 0, 2);
        insert(0, chart);
    }
    if (!rows.recipes.empty()) {
        // A bar chart's x axis is the horizontal one, which holds the values.
        lxw_chart* chart =
            new_chart(workbook, LXW_CHART_BAR, "Print hours per recipe", "Print hours", "Recipe");
        add_series(chart, "Summary", rows.recipes.first, rows.recipes.last, 0, 2);
        // Recipes read from top to bottom in the table's order, the hours still below them.
        chart_axis_set_reverse(chart->y_axis);
        chart_axis_set_crossing_max(chart->y_axis);
        insert(19, chart);
    }
    if (!summary.estimates.empty()) {
        lxw_chart* chart =
            new_chart(workbook, LXW_CHART_SCATTER, "Estimated against real time per job",
                      "Estimated hours", "Real hours");
        lxw_chart_series* series = add_series(
            chart, "Estimates", 1, static_cast<lxw_row_t>(summary.estimates.size()), 1, 2);
        chart_series_set_marker_type(series, LXW_CHART_MARKER_CIRCLE);
        chart_series_set_marker_size(series, 7);
        lxw_chart_fill fill = {};
        fill.color = 0x4472C4;
        chart_series_set_marker_fill(series, &fill);
        lxw_chart_line border = {};
        border.color = 0x4472C4;
        chart_series_set_marker_line(series, &border);
        // The same scale on both axes, so that an exact estimate lies on the diagonal.
        Seconds most = 0;
        for (const EstimatePoint& point : summary.estimates)
            most = std::max({most, point.estimate, point.time});
        const double top = std::max(1.0, std::ceil(static_cast<double>(most) / seconds_per_hour));
        for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
            chart_axis_set_min(axis, 0);
            chart_axis_set_max(axis, top);
        }
        insert(38, chart);
    }
}

// Makes an empty file at temporary, so that a folder that refuses it fails here with the
// system's reason, before the workbook library is given the path.
void create_empty(const std::string& temporary, const std::string& path) {
    try {
        open_file(temporary, OpenFor::writing);
    } catch (const FileError& e) {
        throw FileError("cannot write", path, e.code());
    }
}

// The workbook's creation date: the last end time of its jobs, so that the same jobs give the
// same bytes; without one, the date that the members of the package carry (1980-01-01).
std::time_t created(std::span<const JobRecord> jobs) {
    Seconds last = 315532800;
    for (const JobRecord& job : jobs) {
        try {
            last = std::max(last, parse_job_datetime(job.text("End Time")));
        } catch (const std::invalid_argument&) {
        }
    }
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
            throw std::runtime_error("cannot write '" + path_ +
                                     "': " + lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }
    ~WorkbookHandle() {
        if (workbook_ != nullptr)
            lxw_workbook_free(workbook_);
    }
    WorkbookHandle(const WorkbookHandle&) = delete;
    WorkbookHandle& operator=(const WorkbookHandle&) = delete;

    lxw_workbook* get() const { return workbook_; }

    lxw_worksheet* add_sheet(const char* name) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name);
        if (sheet == nullptr)
            throw std::runtime_error("cannot write '" + path_ + "': no sheet '" + name + "'");
        // Printed across, every column on one page.
        worksheet_set_landscape(sheet);
        worksheet_fit_to_pages(sheet, 1, 0);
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

    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            throw std::runtime_error("cannot write '" + path_ + "': " + lxw_strerror(error));
    }

  private:
    lxw_workbook* workbook_ = nullptr;
    std::string temporary_folder_;
    const std::string& path_;
};

void write_workbook(const std::string& file, const std::string& path,
                    const std::string& temporary_folder, const std::vector<JobRecord>& table,
                    const std::vector<LeftOutJob>& left_out, const WorkbookSummary& summary) {
    const std::span<const JobRecord> jobs(table.data(), table.empty() ? 0 : table.size() - 1);
    const ClassicNumbers classic_numbers;
    WorkbookHandle workbook(file, temporary_folder, path);
    lxw_doc_properties properties = {};
    properties.created = created(jobs);
    workbook.check(workbook_set_properties(workbook.get(), &properties));
    const Formats formats(workbook.get());
    Sheet summary_sheet(workbook.add_sheet("Summary"), formats, path);
    Sheet jobs_sheet(workbook.add_sheet("Jobs"), formats, path);
    Sheet estimates_sheet(workbook.add_sheet("Estimates"), formats, path);
    Sheet left_out_sheet(workbook.add_sheet("Left out"), formats, path);

    const SummaryRows rows = write_summary(summary_sheet, summary, jobs, formats);
    write_jobs(jobs_sheet, table, formats);
    write_estimates(estimates_sheet, summary, jobs, formats);
    write_left_out(left_out_sheet, left_out);
    add_charts(workbook.get(), summary_sheet, rows, summary);
    workbook.close();
}

} // namespace

std::string workbook_path(const std::string& folder) {
    return folder + (folder.ends_with('/') ? "" : "/") + "statistics.xlsx";
}

void save_workbook(const std::vector<JobRecord>& table, const RunSummary& run,
                   const std::string& folder) {
    const std::span<const JobRecord> jobs(table.data(), table.empty() ? 0 : table.size() - 1);
    const WorkbookSummary summary = summarise_jobs(jobs, run.jobs_listed, run.left_out.size());
    const std::string path = workbook_path(folder);
    if (held_open_elsewhere(path))
        throw std::runtime_error(file_already_open);

    const std::string temporary = path + ".tmp";
    const auto remove_temporary = [&] {
        std::error_code ignored;
        fs::remove(to_path(temporary), ignored);
    };
    create_empty(temporary, path);
    try {
        // The library's own temporary files go to the output folder too.
        write_workbook(library_path(temporary), path, library_path(folder), table, run.left_out,
                       summary);
        if (const std::error_code ec = replace_file(temporary, path))
            throw FileError("cannot replace", path, ec);
    } catch (...) {
        remove_temporary();
        throw;
    }
}

} // namespace logger
