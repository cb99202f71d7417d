#include "results/workbook/sheets.h"

#include <string>
#include <string_view>
#include <vector>

#include "results/workbook/estimate_gaps.h"
#include "results/workbook/formats.h"
#include "results/workbook/signed_time.h"
#include "results/workbook_cells.h"

namespace logger::workbook {
namespace {

// "1 job that ends before it starts", "3 jobs that end before they start".
std::string ends_before_start_text(std::size_t jobs) {
    return std::to_string(jobs) +
           (jobs == 1 ? " job that ends before it starts" : " jobs that end before they start");
}

// Beside a group of a table whose jobs all end before they start, its time left empty rather
// than 0:00:00; the group's row counts the jobs already.
//   1 -> "ends before it starts", 3 -> "all end before they start"
const char* all_end_before_start(std::size_t jobs) {
    return jobs == 1 ? "ends before it starts" : "all end before they start";
}

void write_average(Sheet& sheet, lxw_row_t row, lxw_col_t col, const JobTotals& totals) {
    if (const auto average = totals.average())
        sheet.duration(row, col, *average);
}

void write_accuracy(Sheet& sheet, lxw_row_t row, lxw_col_t col, const JobTotals& totals) {
    if (const auto accuracy = totals.estimate_accuracy())
        sheet.percent(row, col, *accuracy);
}

} // namespace

TableRows write_summary(Sheet& sheet, const WorkbookSummary& summary,
                        std::span<const JobRecord> jobs, const JobRecord& totals_record,
                        const std::string& title, const Formats& formats) {
    lxw_row_t row = 0;
    sheet.title(row++, title);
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
    if (const FieldValue* total = totals_record.find("Time spent");
        total != nullptr && backwards > 0) {
        sheet.text(row, 0, "statistics.csv total, with " + ends_before_start_text(backwards));
        sheet.cell(row, 1, job_cell("Time spent", *total), formats.duration);
        // A spreadsheet holds no negative duration: the file's text stays, and beside it the
        // same total as a signed time, aligned as a figure.
        if (const auto* duration = std::get_if<Duration>(total);
            duration != nullptr && duration->seconds < 0) {
            sheet.text(row, 2, signed_time_text(duration->seconds), formats.signed_time);
            sheet.note(row, 3, "the same total as a signed time");
        }
        ++row;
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
    sheet.count(row, 1, summary.all.estimated);
    if (const std::string gaps = estimate_gaps_note(summary.all.jobs, estimate_gaps(summary, jobs));
        !gaps.empty())
        sheet.note(row, 2, gaps);
    ++row;
    label("Jobs that end before they start");
    sheet.count(row++, 1, summary.ends_before_start);

    ++row;
    static constexpr std::string_view status_header[] = {"Finish Status", "Jobs", "Time"};
    sheet.header(row++, status_header);
    for (const auto& [status, totals] : summary.by_status) {
        sheet.text(row, 0, status_group(status));
        sheet.count(row, 1, totals.jobs);
        if (totals.timed == 0)
            sheet.note(row, static_cast<lxw_col_t>(std::size(status_header)),
                       all_end_before_start(totals.jobs));
        else
            sheet.duration(row, 2, totals.time);
        ++row;
    }

    ++row;
    // The print time once, in hours, which the recipe chart plots.
    static constexpr std::string_view recipe_header[] = {
        "Recipe", "Jobs", "Print hours", "Average time", "Estimate accuracy", "Jobs with estimate"};
    sheet.check(worksheet_repeat_rows(sheet.get(), row, row));
    sheet.header(row++, recipe_header);
    TableRows recipes{row, row};
    for (const RecipeTotals& group : summary.by_recipe) {
        const JobTotals& totals = group.totals;
        sheet.text(row, 0, recipe_group(group));
        sheet.count(row, 1, totals.jobs);
        if (totals.timed == 0)
            sheet.note(row, static_cast<lxw_col_t>(std::size(recipe_header)),
                       all_end_before_start(totals.jobs));
        else
            sheet.hours(row, 2, hours_of(totals.time));
        write_average(sheet, row, 3, totals);
        write_accuracy(sheet, row, 4, totals);
        sheet.count(row++, 5, totals.estimated);
    }
    recipes.last = row - 1;

    // How busy the printer was, and how each recipe's jobs ended: after the recipe table, so that
    // every row above stays where it was.
    ++row;
    label("Busy");
    if (summary.busy)
        sheet.percent(row, 1, summary.busy->share());
    ++row;
    label("Idle hours");
    if (summary.busy)
        sheet.hours(row, 1, hours_of(summary.busy->idle()));
    ++row;
    label("Longest idle");
    if (summary.busy && summary.busy->idle_from) {
        sheet.duration(row, 1, summary.busy->longest_idle);
        sheet.start(row, 2, *summary.busy->idle_from);
        sheet.start(row, 3, *summary.busy->idle_to);
    }
    ++row;

    ++row;
    // Two typed cells a status, which a spreadsheet can total: its jobs and their print hours.
    std::vector<std::string> names = {"Recipe"};
    for (const auto& [status, totals] : summary.by_status) {
        names.push_back(status_group(status) + " jobs");
        names.push_back(status_group(status) + " hours");
    }
    const std::vector<std::string_view> ending_header(names.begin(), names.end());
    sheet.header(row++, ending_header);
    for (const RecipeTotals& group : summary.by_recipe) {
        sheet.text(row, 0, recipe_group(group));
        for (std::size_t i = 0; i < group.by_status.size(); ++i) {
            const JobTotals& totals = group.by_status[i];
            if (totals.jobs == 0)
                continue;
            const auto col = static_cast<lxw_col_t>(1 + 2 * i);
            sheet.count(row, col, totals.jobs);
            sheet.hours(row, col + 1, hours_of(totals.time));
        }
        ++row;
    }
    sheet.fit_columns();
    sheet.print_across();
    return recipes;
}

} // namespace logger::workbook
