// The table of jobs as the window lists them: its columns, its cells as statistics.csv has them,
// and sorting by what a cell stands for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "results/job_table.h"
#include "support/case_name.h"
#include "support/job_fixture.h"

namespace logger {
namespace {

// A kept job as the run makes it, from its texts.
JobRecord job(const std::string& name,
              const std::vector<std::pair<std::string, std::string>>& texts) {
    JobRecord record = create_job_record();
    record.set("File Name", name);
    for (const auto& [field, text] : texts)
        record.set(field, testing::as_collected(field, text));
    return record;
}

TEST(JobColumns, ShowTheJobFirstThenEveryOtherFieldInTheFilesOrder) {
    JobRecord extra = job("Alpha", {});
    extra.set("Operator", std::string("Kim"));
    const std::vector<std::string> columns = job_columns({job("Beta", {}), extra});
    const std::vector<std::string> shown = shown_job_columns();
    ASSERT_GE(columns.size(), shown.size());
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), columns.begin()));
    EXPECT_EQ(columns.back(), "Operator");
    // Every field of a record is a column, once.
    for (std::string_view field : interested)
        EXPECT_EQ(std::count(columns.begin(), columns.end(), std::string(field)), 1) << field;
}

TEST(JobCellText, ReadsAsTheStatisticsFileAndGivesTheShareOfTheEstimate) {
    const JobRecord timed = job("Alpha", {{"Time spent", "2:15:00"},
                                          {"Initial Time Estimation", "2:00:00"},
                                          {"StartTime", "2023-05-04__10-00-00"},
                                          {"Recipe", "no pcbjc file"}});
    EXPECT_EQ(job_cell_text(timed, "StartTime"), "2023-05-04__10-00-00");
    EXPECT_EQ(job_cell_text(timed, "Time spent"), "2:15:00");
    EXPECT_EQ(job_cell_text(timed, "Recipe"), "no pcbjc file");
    EXPECT_EQ(job_cell_text(timed, real_against_estimate), "113 %");
    // No estimate, an estimate of zero, a job that ends before it starts: no share.
    for (const JobRecord& untimed :
         {job("B", {{"Time spent", "1:00:00"}}),
          job("C", {{"Time spent", "1:00:00"}, {"Initial Time Estimation", "0:00:00"}}),
          job("D", {{"Time spent", "-1 day, 23:00:00"}, {"Initial Time Estimation", "1:00:00"}})})
        EXPECT_EQ(job_cell_text(untimed, real_against_estimate), "") << untimed.text("File Name");
}

struct SortCase {
    const char* name;
    std::string column;
    std::vector<std::string> texts; // each job's text in the column, "" for none
    std::vector<std::string> ascending;
    std::vector<std::string> descending;
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
};

class SortJobRows : public ::testing::TestWithParam<SortCase> {};

// Sorted by value both ways, the empty cells last both ways.
TEST_P(SortJobRows, ByWhatTheCellsStandFor) {
    const SortCase& c = GetParam();
    RecordList jobs;
    for (std::size_t i = 0; i < c.texts.size(); ++i)
        jobs.push_back(c.texts[i].empty()
                           ? job("Job " + std::to_string(i), {})
                           : job("Job " + std::to_string(i), {{c.column, c.texts[i]}}));
    for (const bool ascending : {true, false}) {
        std::vector<std::size_t> rows;
        for (std::size_t i = 0; i < jobs.size(); ++i)
            rows.push_back(i);
        sort_job_rows(rows, jobs, c.column, ascending);
        std::vector<std::string> sorted;
        for (const std::size_t row : rows)
            sorted.push_back(job_cell_text(jobs[row], c.column));
        EXPECT_EQ(sorted, ascending ? c.ascending : c.descending)
            << (ascending ? "ascending" : "descending");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SortJobRows,
    ::testing::Values(
        // Texts of one width would sort right as texts; these would not.
        SortCase{"DateTimesByTheirNumbers",
                 "StartTime",
                 {"2023-05-04__9-00-00", "", "2023-05-04__10-00-00", "2022-12-31__23-59-59"},
                 {"2022-12-31__23-59-59", "2023-05-04__9-00-00", "2023-05-04__10-00-00", ""},
                 {"2023-05-04__10-00-00", "2023-05-04__9-00-00", "2022-12-31__23-59-59", ""}},
        SortCase{"DurationsWithANegativeOneFirst",
                 "Time spent",
                 {"10:00:00", "-1 day, 23:59:50", "1 day, 0:00:00", "", "9:00:00"},
                 {"-1 day, 23:59:50", "9:00:00", "10:00:00", "1 day, 0:00:00", ""},
                 {"1 day, 0:00:00", "10:00:00", "9:00:00", "-1 day, 23:59:50", ""}},
        SortCase{"CountsAsNumbers",
                 "Total Slices",
                 {"480", "90", "", "1000"},
                 {"90", "480", "1000", ""},
                 {"1000", "480", "90", ""}},
        SortCase{"PlainNumberTextsAsNumbers",
                 "Tray Temp",
                 {"45", "", "9", "100"},
                 {"9", "45", "100", ""},
                 {"100", "45", "9", ""}},
        SortCase{"TextsInTheWorkbooksOrderNumbersFirst",
                 "Resolution",
                 {"Std", "atzen", "", "\xC3\x84tzen", "10", "back\\slash"},
                 {"10", "atzen", "\xC3\x84tzen", "back\\slash", "Std", ""},
                 {"10", "Std", "back\\slash", "\xC3\x84tzen", "atzen", ""}},
        SortCase{"RecipesWithoutOneAsItsText",
                 "Recipe",
                 {"Standard", "no pcbjc file", "Fine pitch"},
                 {"Fine pitch", "no pcbjc file", "Standard"},
                 {"Standard", "no pcbjc file", "Fine pitch"}}),
    testing::CaseName());

// The share of the estimate sorts by its value, whatever its rounded text.
TEST(SortJobRows, TheShareOfTheEstimateByItsValue) {
    const RecordList jobs = {
        job("A", {{"Time spent", "1:00:00"}, {"Initial Time Estimation", "0:30:00"}}),
        job("B", {{"Time spent", "1:00:00"}}),
        job("C", {{"Time spent", "0:59:59"}, {"Initial Time Estimation", "1:00:00"}}),
        job("D", {{"Time spent", "1:00:00"}, {"Initial Time Estimation", "1:00:00"}})};
    std::vector<std::size_t> rows = {0, 1, 2, 3};
    sort_job_rows(rows, jobs, real_against_estimate, true);
    EXPECT_EQ(rows, (std::vector<std::size_t>{2, 3, 0, 1}));
}

// A text column sorted both ways gives the rows that a stable sort by sorts_before gives, over
// texts that tie, repeat, differ in case or accents alone, and stand beside numbers and empty
// cells: repeated texts keep their record order.
TEST(SortJobRows, TextsAsSortsBeforeOrdersThemStably) {
    const std::vector<std::string> texts = {"abc",   "ABC",          "",      "abc",
                                            "Abc",   "\xC3\x84tzen", "atzen", "10",
                                            "Atzen", "\xC3\xA4tzen", "abc",   "Rezept \xC3\x9C",
                                            "",      "Std",          "ab",    "ABC",
                                            "9",     "\xCE\xB1",     "Ab",    "atzen"};
    RecordList jobs;
    for (std::size_t i = 0; i < texts.size(); ++i)
        jobs.push_back(texts[i].empty()
                           ? job("Job " + std::to_string(i), {})
                           : job("Job " + std::to_string(i), {{"Resolution", texts[i]}}));
    for (const bool ascending : {true, false}) {
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < jobs.size(); ++i)
            expected.push_back(i);
        std::vector<std::size_t> rows = expected;
        std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
            return sorts_before(job_sort_key(jobs[a], "Resolution"),
                                job_sort_key(jobs[b], "Resolution"), ascending);
        });
        sort_job_rows(rows, jobs, "Resolution", ascending);
        EXPECT_EQ(rows, expected) << (ascending ? "ascending" : "descending");
    }
}

} // namespace
} // namespace logger
