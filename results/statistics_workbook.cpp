#include "results/statistics_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <span>

#include "base/file_system.h"
#include "results/workbook/charts.h"
#include "results/workbook/formats.h"
#include "results/workbook/sheet.h"
#include "results/workbook/sheets.h"
#include "results/workbook/workbook_handle.h"
#include "results/workbook_platform.h"
#include "results/workbook_summary.h"

// The workbook's sheets in their order, and its file; each sheet's writer is in results/workbook/.

namespace logger {
namespace {

using workbook::Charts;
using workbook::Formats;
using workbook::Sheet;
using workbook::TableRows;
using workbook::WorkbookHandle;

// The workbook's creation date: the last end time of its jobs, so that the same jobs give the
// same bytes; without one, the date that the members of the package carry (1980-01-01).
std::time_t created(std::span<const JobRecord> jobs) {
    Seconds last = 315532800;
    for (const JobRecord& job : jobs)
        if (const auto* end = job.find_as<DateTime>("End Time"))
            last = std::max(last, end->seconds);
    return static_cast<std::time_t>(last);
}

void write_workbook(const std::string& file, const std::string& path,
                    const std::string& temporary_folder, const StatisticsTable& table,
                    const RunSummary& run, const WorkbookSummary& summary,
                    const std::string& title) {
    const std::span<const JobRecord> jobs = table.jobs;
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
    const TableRows recipes =
        workbook::write_summary(summary_sheet, summary, jobs, table.totals, title, formats);
    charts.add(workbook::write_timeline(timeline_sheet, summary), recipes);
    workbook::write_jobs(jobs_sheet, table, formats);
    workbook::write_estimates(estimates_sheet, summary, jobs);
    workbook::write_left_out(left_out_sheet, run.left_out);
    workbook.close();
}

} // namespace

std::string workbook_path(const std::string& folder) {
    return folder + (folder.ends_with('/') ? "" : "/") + "statistics.xlsx";
}

void save_workbook(const StatisticsTable& table, const RunSummary& run, const std::string& folder) {
    const WorkbookSummary summary =
        summarise_jobs(table.jobs, run.jobs_listed, run.left_out.size());
    WorkbookDraft(table, run, summary, folder).put_in_place();
}

WorkbookDraft::WorkbookDraft(const StatisticsTable& table, const RunSummary& run,
                             const WorkbookSummary& summary, const std::string& folder)
    : file_(workbook_path(folder)) {
    // The library opens the file by its name; its own temporary files go to the output folder
    // too.
    file_.close();
    write_workbook(library_path(file_.temporary()), file_.target(), library_path(folder), table,
                   run, summary, summary_title(summary, run.started_at));
}

WorkbookDraft::WorkbookDraft(const StatisticsTable& table, const RunSummary& run,
                             const WorkbookSummary& summary, const WorkbookFile& file)
    : file_(file.path) {
    file_.close();
    // The library's temporary files go beside the file, where the draft is.
    const std::filesystem::path folder = to_path(file.path).parent_path();
    write_workbook(library_path(file_.temporary()), file_.target(),
                   library_path(folder.empty() ? "." : to_utf8(folder)), table, run, summary,
                   file.title);
}

void WorkbookDraft::put_in_place() {
    file_.put_in_place();
}

} // namespace logger
