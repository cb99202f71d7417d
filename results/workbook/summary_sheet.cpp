#include "results/workbook/sheets.h"

#include <string>

#include "results/workbook/formats.h"
#include "results/workbook_cells.h"

namespace logger::workbook {
namespace {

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

} // namespace

TableRows write_summary(Sheet& sheet, const WorkbookSummary& summary,
                        const JobRecord& totals_record, const std::string& title,
                        const Formats& formats) {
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
    for (const RecipeTotals& group : summary.by_recipe) {
        const JobTotals& totals = group.totals;
        sheet.text(row, 0, recipe_group(group));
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

} // namespace logger::workbook
