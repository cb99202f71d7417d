// An exported view's workbook as a spreadsheet program reads it: LibreOffice Calc opens it and
// exports its Summary to CSV, text cells quoted and every cell as the sheet shows it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/file_system.h"
#include "base/version.h"
#include "collect/collection_run.h"
#include "results/shown_jobs.h"
#include "results/view_export.h"
#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;
using testing::text_lines;

using Lines = std::vector<std::string>;

// The workbook's Summary sheet as the lines that LibreOffice Calc exports.
Lines summary_sheet(const std::string& workbook) {
    TempFolder work;
    // Separator, quote, UTF-8, -, -, -, quote all text, -, as shown, no formulas, no trimming,
    // every sheet (each to "<name>-<sheet>.csv").
    const auto converted = testing::run_program(
        SPREADSHEET_CONVERT,
        {"csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1",
         work / "csv", workbook});
    EXPECT_EQ(converted.status, 0) << converted.out << converted.err;
    const std::string stem = std::filesystem::path(workbook).stem().string();
    return text_lines(read_file(work / ("csv/" + stem + "-Summary.csv")));
}

TEST(ViewExportReadBack, TheSummaryNamesTheFilterAndHoldsTheShownJobsFigures) {
    TempFolder root;
    for (const Job& job :
         {Job{.name = "Alpha", .status = "Aborted"},
          Job{.name = "Bravo", .end = "2023-05-04__12-30-00", .recipe = "Coarse"},
          Job{.name = "Charlie", .start = "2023-06-01__08-00-00", .end = "2023-06-01__10-15-00"},
          Job{.name = "Delta", .recipe = ""}})
        testing::write_job(root, job);
    root.mkdir("TE");
    const std::string output = root / "output";
    RecordList records;
    RecordingPanel panel;
    const RunResults run = logic({root / "PrintLogs", root / "TE", output}, records, panel);
    ASSERT_EQ(records.size(), 4u);

    const JobFilter filter{.recipe = RecipeChoice{"Fine pitch"}};
    const JobIndex index(records);
    const ShownJobs shown = shown_jobs(records, index, filter, run.jobs_listed, run.left_out.size(),
                                       day_from_text("2023-07-01").value());
    const std::string workbook = root / "fine pitch.xlsx";
    ASSERT_EQ(export_view(records, shown.jobs, filter, run, workbook, output), 2u);

    const Lines summary = summary_sheet(workbook);
    ASSERT_GE(summary.size(), 8u);
    EXPECT_EQ(summary[0], "\"" + std::string(product_name) + " " + product_version +
                              ": 2 jobs started 2023-05-04 10:00 to 2023-06-01 08:00 \u2014 "
                              "recipe Fine pitch\",,,,,");
    // The figures of the jobs shown, as the window computes them, with the run's counts.
    ASSERT_EQ(shown.summary.all.jobs, 2u);
    EXPECT_EQ(summary[2],
              "\"Job logs listed\"," + std::to_string(shown.summary.jobs_listed) + ",,,,");
    EXPECT_EQ(summary[3], "\"Jobs collected\",2,,,,");
    EXPECT_EQ(summary[4], "\"Jobs left out\",0,,,,");
    EXPECT_EQ(summary[5], "\"Total print time\"," + duration_text(shown.summary.all.time) + ",,,,");
    EXPECT_EQ(summary[5], "\"Total print time\",3:15:00,,,,");
    EXPECT_EQ(summary[6], "\"Average print time\",1:37:30,,,,");
    EXPECT_EQ(summary[7], "\"Longest job\",2:15:00,\"Charlie\",,,");
    // The recipe table holds the one recipe, the status table both statuses, and the table of how
    // the recipe's jobs ended both of them.
    EXPECT_NE(std::find(summary.begin(), summary.end(), "\"Fine pitch\",2,3.25,1:37:30,,0"),
              summary.end());
    EXPECT_NE(std::find(summary.begin(), summary.end(), "\"Aborted\",1,1:00:00,,,"), summary.end());
    EXPECT_EQ(summary.back(), "\"Fine pitch\",1,2.25,1,1.00,");
}

} // namespace
} // namespace logger
