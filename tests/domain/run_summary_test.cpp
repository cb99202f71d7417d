/*
 * Checks the lines that summary_lines makes from a RunSummary, by building summaries by hand and
 * comparing the text. The lines come in a fixed order: the count of jobs, the jobs left out, the
 * workbook, the links left out and the recipes not copied. Jobs and links are each named up to
 * twenty, and one more line counts the rest. The later tests find lines by index, so a new line in
 * the middle moves the ones they expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/run_summary.h"
#include "support/case_name.h"

namespace logger {
namespace {

// A summary with `count` jobs left out, named "Job 1", "Job 2", ... for no start or end time.
RunSummary left_out(std::size_t count) {
    // The listed jobs are the two kept plus those left out, so the numbers agree with each other.
    RunSummary summary{.jobs_listed = count + 2, .jobs_kept = 2, .left_out = {}};
    for (std::size_t i = 1; i <= count; ++i)
        summary.left_out.push_back({"Job " + std::to_string(i) + ".log", "Job " + std::to_string(i),
                                    LeftOutReason::no_start_or_end_time});
    return summary;
}

struct SummaryCase {
    const char* name;
    std::size_t left_out;
    // At most 20, and written out in the table rather than worked out, so that the limit is not
    // computed in the test.
    std::size_t named;    // lines naming a job
    std::string and_more; // the last line, when there is one beyond the named jobs
    friend void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }
};

class SummaryLines : public ::testing::TestWithParam<SummaryCase> {};

// For 21 jobs left out the result is "Collected 2 of 23 job logs.", twenty lines for Job 1 to Job
// 20, then "and 1 more".
TEST_P(SummaryLines, NameTheFirstTwentyJobsAndCountTheRest) {
    const SummaryCase& c = GetParam();
    std::vector<std::string> expected = {"Collected 2 of " + std::to_string(c.left_out + 2) +
                                         " job logs."};
    for (std::size_t i = 1; i <= c.named; ++i)
        expected.push_back("Job " + std::to_string(i) + ": no start or end time");
    if (!c.and_more.empty())
        expected.push_back(c.and_more);
    // Comparing whole vectors also catches a line too many, such as "and 0 more" for exactly
    // twenty jobs.
    EXPECT_EQ(summary_lines(left_out(c.left_out)), expected);
}

// 20 and 21 lie on either side of the limit; for 345 the last line counts 345 - 20 = 325.
INSTANTIATE_TEST_SUITE_P(Counts, SummaryLines,
                         ::testing::Values(SummaryCase{"NoneLeftOut", 0, 0, ""},
                                           SummaryCase{"One", 1, 1, ""},
                                           SummaryCase{"Twenty", 20, 20, ""},
                                           SummaryCase{"TwentyOne", 21, 20, "and 1 more"},
                                           SummaryCase{"Hundreds", 345, 20, "and 325 more"}),
                         testing::CaseName());

TEST(SummaryLines, GiveEachReasonItsText) {
    RunSummary summary{.jobs_listed = 4, .jobs_kept = 0, .left_out = {}};
    // File names and job names differ here, which shows that the lines use the job name.
    summary.left_out = {{"Coil_Board_v2.log", "Coil_Board", LeftOutReason::no_job_folder},
                        {"Filter Bank 1.log", "Filter Bank", LeftOutReason::no_start_or_end_time},
                        {"Sensor 2.log", "Sensor", LeftOutReason::zero_duration},
                        {"Antenna 3.log", "Antenna", LeftOutReason::job_log_gone}};
    EXPECT_EQ(summary_lines(summary),
              (std::vector<std::string>{"Collected 0 of 4 job logs.", "Coil_Board: no job folder",
                                        "Filter Bank: no start or end time",
                                        "Sensor: zero duration", "Antenna: job log gone"}));
}

// Links that the recipe copies left out come after the workbook, named as the jobs are.
TEST(SummaryLines, NameTheLinksThatTheRecipeCopiesLeftOut) {
    RunSummary summary = left_out(1);
    summary.workbook = "C:/output/statistics.xlsx";
    for (int i = 1; i <= 22; ++i)
        summary.links_left_out.push_back("C:/Vandrel/PrintLogs/Alpha/Recipe/Std/link " +
                                         std::to_string(i));
    const std::vector<std::string> lines = summary_lines(summary);
    // The count line, one job and the workbook make three lines, then come twenty links and the
    // line for the rest. The assertion stops the test on any other size, as the indexes below
    // would run past a shorter result.
    ASSERT_EQ(lines.size(), 3u + 20u + 1u);
    EXPECT_EQ(lines[2], "Statistics workbook: C:/output/statistics.xlsx");
    EXPECT_EQ(lines[3], "Link left out of the recipe copies: "
                        "C:/Vandrel/PrintLogs/Alpha/Recipe/Std/link 1");
    EXPECT_EQ(lines[22], "Link left out of the recipe copies: "
                         "C:/Vandrel/PrintLogs/Alpha/Recipe/Std/link 20");
    // 22 links less the 20 named.
    EXPECT_EQ(lines[23], "and 2 more");
}

// The recipes not copied come last, after the links, each with how many jobs name it.
TEST(SummaryLines, NameTheRecipesNotCopied) {
    RunSummary summary = left_out(0);
    summary.workbook = "C:/output/statistics.xlsx";
    summary.links_left_out = {"C:/Vandrel/PrintLogs/Alpha/Recipe/Std/link"};
    summary.recipes_not_copied = {{"Thick insulator", 382}, {"Fine pitch", 1}};
    const std::vector<std::string> lines = summary_lines(summary);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "Link left out of the recipe copies: "
                        "C:/Vandrel/PrintLogs/Alpha/Recipe/Std/link");
    EXPECT_EQ(lines[3], "Recipe not copied: Thick insulator: none of its 382 job folders holds it");
    // A recipe named by a single job gets its own wording, without a number.
    EXPECT_EQ(lines[4], "Recipe not copied: Fine pitch: its job folder does not hold it");
}

} // namespace
} // namespace logger
