/*
 * Turns the rows that a view shows into a CSV file or a workbook. export_view is the way in: it
 * has the path checked first, copies the chosen records with a totals row of their own, then picks
 * the writer by the path's ending. Each writer hands its content to an object whose put_in_place
 * is the last step. The job filter adds to a workbook's title and gives the proposed file name its
 * dates.
 */
#include "results/view_export.h"

#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/ascii.h"
#include "base/file_error.h"
#include "base/kept_texts.h"
#include "base/path_identity.h"
#include "base/whole_file.h"
#include "results/statistics_file.h"
#include "results/statistics_workbook.h"

namespace logger {
namespace {

// `ending` must be given in lower case, since the letters of `text` alone are folded.
bool ends_with_any_case(const std::string& text, std::string_view ending) {
    // Without this test the subtraction below would wrap around and substr would throw.
    if (text.size() < ending.size())
        return false;
    const std::string_view tail = std::string_view(text).substr(text.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const char c = tail[i];
        // Setting bit 0x20 lowers an ASCII letter but would change other characters: 0x0E would
        // become 0x2E, a full stop, and pass for the one in ".csv".
        if ((is_ascii_letter(c) ? static_cast<char>(c | 0x20) : c) != ending[i])
            return false;
    }
    return true;
}

void write_csv(const StatisticsTable& table, const std::string& path) {
    WholeFile file(path);
    file.write(statistics_csv(table));
    file.put_in_place();
}

void write_workbook(const StatisticsTable& table, const RunSummary& run,
                    const WorkbookSummary& summary, const JobFilter& filter,
                    const std::string& path) {
    WorkbookDraft(table, run, summary, {path, export_title(summary, filter, run.started_at)})
        .put_in_place();
}

} // namespace

ExportForm export_form(const std::string& path) {
    if (ends_with_any_case(path, ".csv"))
        return ExportForm::csv;
    if (ends_with_any_case(path, ".xlsx"))
        return ExportForm::workbook;
    throw std::invalid_argument("cannot export to '" + path +
                                "': the file name must end in .csv (a CSV file) or .xlsx (a "
                                "workbook)");
}

void check_export_path(const std::string& path, const std::string& output_folder) {
    // Called for its exception alone; the form is asked for again when the file is written.
    export_form(path);
    if (lies_within(comparable_path(path), comparable_path(output_folder)))
        throw std::invalid_argument("cannot export to '" + path +
                                    "': it lies in the output folder '" + output_folder +
                                    "', and each run empties that folder");
}

// Follows the order of `rows`, and a row given twice is copied and summed twice. A job whose "Time
// spent" holds no Duration is still copied but adds nothing; no rows give a total of 0.
ExportedTable exported_table(const RecordList& records, std::span<const std::size_t> rows) {
    ExportedTable exported{{}, create_job_record()};
    exported.jobs.reserve(rows.size());
    Seconds total = 0;
    for (const std::size_t row : rows) {
        const JobRecord& job = records.at(row);
        exported.jobs.push_back(job);
        if (const auto* spent = job.find_as<Duration>("Time spent"))
            total += spent->seconds;
    }
    exported.totals.set("Time spent", duration_value(total));
    return exported;
}

std::string export_title(const WorkbookSummary& summary, const JobFilter& filter,
                         std::optional<Seconds> run_started) {
    std::string title = summary_title(summary, run_started);
    if (filter.narrows())
        title += " \u2014 " + filter_text(filter);
    return title;
}

std::string export_file_name(const JobFilter& filter) {
    std::string name = "print jobs";
    if (const std::optional<Period>& period = filter.period) {
        const CalendarMonth month = calendar_month(period->from);
        // `to` is the first moment after the period, so the last day starts 86400 seconds earlier:
        // from 2026-12-24 to 2026-12-25 leaves last_day equal to `from`, which names a single day.
        // A period that is exactly its month is recognised first and takes the month's label.
        const Seconds last_day = period->to - 86400;
        name += " " + (*period == month_period(month) ? month.label()
                       : last_day == period->from
                           ? day_text(last_day)
                           : day_text(period->from) + " to " + day_text(last_day));
    }
    return name + ".csv";
}

std::size_t export_view(const RecordList& records, std::span<const std::size_t> rows,
                        const JobFilter& filter, const RunSummary& run, const std::string& path,
                        const std::string& output_folder) {
    check_export_path(path, output_folder);
    const ExportedTable exported = exported_table(records, rows);
    try {
        // The path check above has already refused other endings, so the else branch is a
        // workbook.
        if (export_form(path) == ExportForm::csv) {
            write_csv(exported.table(), path);
        } else {
            const WorkbookSummary summary =
                summarise_jobs(records, rows, run.jobs_listed, run.left_out.size(), filter.period);
            write_workbook(exported.table(), run, summary, filter, path);
        }
    } catch (const FileError&) {
        // Passed on unchanged; the handler below deals with an error known by its message alone.
        throw;
    } catch (const std::runtime_error& e) {
        // The hold of another program is told without the file, which the operator chose.
        if (std::string_view(e.what()) == kept_texts::file_already_open)
            throw FileError("cannot write", path, kept_texts::file_already_open,
                            std::make_error_code(std::errc::device_or_resource_busy));
        throw;
    }
    // The totals row is not counted.
    return exported.jobs.size();
}

} // namespace logger
