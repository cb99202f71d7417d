// End to end: collect_logs over small archives laid out in a temp folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "base/file_system.h"
#include "domain/job_record.h"
#include "support/case_name.h"
#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

using testing::Job;
using testing::job_row;
using testing::read_file;
using testing::statistics_header;
using testing::statistics_row;
using testing::TempFolder;
using testing::text_lines;
using testing::write_job;
using Names = std::vector<std::string>;

// collect_logs over root/PrintLogs and root/TimeEstimationLogs into root/output.
testing::ProgramResult run_collect_logs(const TempFolder& root) {
    return testing::run_program(COLLECT_LOGS_BINARY,
                                {"--print-logs", root / "PrintLogs", "--time-estimation-logs",
                                 root / "TimeEstimationLogs", "--output", root / "output"});
}

std::vector<std::string> closing_lines(const std::string& total, int jobs) {
    return {total, "you run " + std::to_string(jobs) + " print jobs",
            "the logs are collected correctly", "you can find them in:", "c://output"};
}

struct RunCase {
    const char* name;
    std::vector<Job> jobs;
    // job log file name -> (job name, time spent) of the rows expected, in listing order
    std::map<std::string, std::pair<std::string, std::string>> kept;
    std::string total;
    // messages between "collecting logs . . . " and the closing lines
    std::vector<std::string> messages;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogs : public ::testing::TestWithParam<RunCase> {};

TEST_P(CollectLogs, WritesTheKeptJobsAndTheTotals) {
    const RunCase& run = GetParam();
    TempFolder root;
    root.mkdir("PrintLogs");
    root.mkdir("TimeEstimationLogs");
    for (const Job& job : run.jobs)
        write_job(root, job);

    const auto result = run_collect_logs(root);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    std::vector<std::string> expected_out = {"collecting logs . . . "};
    expected_out.insert(expected_out.end(), run.messages.begin(), run.messages.end());
    const auto closing = closing_lines(run.total, static_cast<int>(run.kept.size()));
    expected_out.insert(expected_out.end(), closing.begin(), closing.end());
    EXPECT_EQ(text_lines(result.out), expected_out);

    std::string expected_csv = statistics_header() + "\r\n";
    const auto listing = list_folder(root / "PrintLogs");
    for (const std::string& entry : listing.value_or(std::vector<std::string>{})) {
        const auto kept = run.kept.find(entry);
        if (kept == run.kept.end())
            continue;
        const Job& job = *std::find_if(run.jobs.begin(), run.jobs.end(),
                                       [&](const Job& j) { return j.name + ".log" == entry; });
        expected_csv += job_row(job, kept->second.first, kept->second.second) + "\r\n";
    }
    expected_csv += statistics_row({{"Time spent", run.total}}) + "\r\n";
    EXPECT_EQ(read_file(root / "output/statistics.csv"), expected_csv);
    for (const Job& job : run.jobs) {
        if (job.recipe.empty() || !run.kept.contains(job.name + ".log"))
            continue;
        EXPECT_EQ(
            read_file(root / "output/recipes/" + job.recipe + "/" + job.recipe + "/layers.ini"),
            "[layers]\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, CollectLogs,
    ::testing::Values(
        RunCase{"EmptyPrintLogFolder", {}, {}, "0:00:00", {}},
        RunCase{"ThreeJobs",
                {Job{.name = "Alpha"}, Job{.name = "Bravo", .end = "2023-05-04__10-30-00"},
                 Job{.name = "Charlie", .end = "2023-05-04__12-00-00", .recipe = "Standard"}},
                {{"Alpha.log", {"Alpha", "1:00:00"}},
                 {"Bravo.log", {"Bravo", "0:30:00"}},
                 {"Charlie.log", {"Charlie", "2:00:00"}}},
                "3:30:00",
                {}},
        RunCase{"EqualStartAndEndIsDroppedSilently",
                {Job{.name = "Alpha"}, Job{.name = "Bravo", .end = "2023-05-04__10-00-00"}},
                {{"Alpha.log", {"Alpha", "1:00:00"}}},
                "1:00:00",
                {}},
        RunCase{"EndBeforeStartIsKeptWithItsNegativeDuration",
                {Job{.name = "Alpha"}, Job{.name = "Delta", .end = "2023-05-04__09-59-50"}},
                {{"Alpha.log", {"Alpha", "1:00:00"}}, {"Delta.log", {"Delta", "-1 day, 23:59:50"}}},
                "0:59:50",
                {}},
        RunCase{"MissingEndTimeIsDroppedWithItsMessage",
                {Job{.name = "Bravo", .end = ""}},
                {},
                "0:00:00",
                {"Start time or end time does not exist for project: Bravo"}},
        RunCase{"UnderscoreJobNameFindsItsFolder",
                {Job{.name = "Board_test_2023-05-01__10-20-30"}},
                {{"Board_test_2023-05-01__10-20-30.log", {"Board_test", "1:00:00"}}},
                "1:00:00",
                {}},
        RunCase{"NamesBeyondAscii",
                {Job{.name = "Gr\xC3\xB6\xC3\x9F"
                             "e Platte",
                     .recipe = "Fein\xC3\xA4tzung"}},
                {{"Gr\xC3\xB6\xC3\x9F"
                  "e Platte.log",
                  {"Gr", "1:00:00"}}},
                "1:00:00",
                {}},
        RunCase{"JobWithoutRecipe",
                {Job{.name = "Alpha", .recipe = ""}},
                {{"Alpha.log", {"Alpha", "1:00:00"}}},
                "1:00:00",
                {"no pcbjc file"}}),
    testing::CaseName());

// Folder names beyond ASCII and beyond the ANSI code page of a Windows machine, as an operator
// types them.
struct FolderCase {
    const char* name;
    // folders relative to the temp folder
    std::string print_logs;
    std::string time_estimation;
    std::string output;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CollectLogsFolders, ArriveAsTheyWereGiven) {
    const FolderCase& c = GetParam();
    TempFolder root;
    const Job job{.name = "Alpha"};
    write_job(root, job, c.print_logs);
    root.mkdir(c.time_estimation);

    const auto result = testing::run_program(
        COLLECT_LOGS_BINARY, {"--print-logs", root / c.print_logs, "--time-estimation-logs",
                              root / c.time_estimation, "--output", root / c.output});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::vector<std::string> expected_out = {"collecting logs . . . "};
    const auto closing = closing_lines("1:00:00", 1);
    expected_out.insert(expected_out.end(), closing.begin(), closing.end());
    EXPECT_EQ(text_lines(result.out), expected_out);
    EXPECT_EQ(read_file(root / (c.output + "/statistics.csv")),
              statistics_header() + "\r\n" + job_row(job, "Alpha", "1:00:00") + "\r\n" +
                  statistics_row({{"Time spent", "1:00:00"}}) + "\r\n");
    EXPECT_EQ(read_file(root / (c.output + "/recipes/Fine pitch/Fine pitch/layers.ini")),
              "[layers]\n");
}

const std::string german = "Pr\xC3\xBC"
                           "fung";                       // Prüfung
const std::string japanese = "\xE8\xA9\xA6\xE9\xA8\x93"; // 試験

INSTANTIATE_TEST_SUITE_P(NamesBeyondAscii, CollectLogsFolders,
                         ::testing::Values(FolderCase{"GermanInputJapaneseOutput",
                                                      german + "/PrintLogs",
                                                      german + "/TimeEstimationLogs", japanese},
                                           FolderCase{"JapaneseInputGermanOutput", japanese,
                                                      japanese + " " + german, german}),
                         testing::CaseName());

TEST(CollectLogsFolderNames, AMissingFolderIsNamedAsItWasGiven) {
    TempFolder root;
    const std::string missing = root / (german + " " + japanese);
    const auto result = testing::run_program(
        COLLECT_LOGS_BINARY, {"--print-logs", missing, "--time-estimation-logs",
                              root / "TimeEstimationLogs", "--output", root / "output"});
    EXPECT_EQ(result.status, 1);
    const auto lines = text_lines(result.out);
    ASSERT_GE(lines.size(), 2u) << result.out;
    EXPECT_EQ(lines[1], "No such folder: " + missing);
    EXPECT_EQ(text_lines(result.err), Names{"error: cannot read the print-log folder '" + missing +
                                            "': No such file or directory"});
}

// A print-log folder that is not there (a drive not mounted, a folder moved) is no run without
// jobs: the run fails and the previous output stays as it was.
TEST(CollectLogsRun, AMissingPrintLogFolderFailsAndLeavesThePreviousOutput) {
    TempFolder root;
    root.write("output/statistics.csv", "the previous run's file");
    root.write("output/recipes/Standard/Standard/layers.ini", "[previous]\n");
    const auto result = run_collect_logs(root);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(text_lines(result.out),
              (std::vector<std::string>{"collecting logs . . . ",
                                        "No such folder: " + root / "PrintLogs"}));
    EXPECT_EQ(text_lines(result.err),
              std::vector<std::string>{"error: cannot read the print-log folder '" +
                                       root / "PrintLogs" + "': No such file or directory"});
    EXPECT_EQ(read_file(root / "output/statistics.csv"), "the previous run's file");
    EXPECT_EQ(read_file(root / "output/recipes/Standard/Standard/layers.ini"), "[previous]\n");
}

// An empty print-log folder is a run without jobs.
TEST(CollectLogsRun, AnEmptyPrintLogFolderGivesAnEmptyFile) {
    TempFolder root;
    root.mkdir("PrintLogs");
    const auto result = run_collect_logs(root);
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> expected = {"collecting logs . . . "};
    const auto closing = closing_lines("0:00:00", 0);
    expected.insert(expected.end(), closing.begin(), closing.end());
    EXPECT_EQ(text_lines(result.out), expected);
    EXPECT_EQ(read_file(root / "output/statistics.csv"),
              statistics_header() + "\r\n" + statistics_row({{"Time spent", "0:00:00"}}) + "\r\n");
}

TEST(CollectLogsRun, AFailingJobEndsTheRunAndLeavesThePreviousOutput) {
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    write_job(root, Job{.name = "Bravo", .total = "0"});
    root.mkdir("TimeEstimationLogs");
    root.write("output/statistics.csv", "the previous run's file");
    const auto result = run_collect_logs(root);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(text_lines(result.err),
              std::vector<std::string>{"error: job log '" + root / "PrintLogs/Bravo.log" +
                                       "': Total number of slices is 0."});
    EXPECT_EQ(read_file(root / "output/statistics.csv"), "the previous run's file");
}

// With --summary the plain transcript is followed by the summary: how many job logs were
// collected, each job left out with its reason, in the order the run took them, and where the
// statistics workbook is; then the figures of the jobs collected.
TEST(CollectLogsSummary, FollowsTheClosingLines) {
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    write_job(root, Job{.name = "Bravo", .end = ""});
    write_job(root, Job{.name = "Charlie", .end = "2023-05-04__10-00-00"});
    write_job(root, Job{.name = "Delta"});
    std::filesystem::remove_all(to_path(root / "PrintLogs/Delta"));
    root.mkdir("TimeEstimationLogs");
    const std::map<std::string, std::string> reasons = {
        {"Bravo.log", "Bravo: no start or end time"},
        {"Charlie.log", "Charlie: zero duration"},
        {"Delta.log", "Delta: no job folder"}};

    const auto result = testing::run_program(COLLECT_LOGS_BINARY,
                                             {"--summary", "--print-logs", root / "PrintLogs",
                                              "--time-estimation-logs", root / "TimeEstimationLogs",
                                              "--output", root / "output"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::vector<std::string> expected = {
        "collecting logs . . . ", "Start time or end time does not exist for project: Bravo"};
    const auto closing = closing_lines("1:00:00", 1);
    expected.insert(expected.end(), closing.begin(), closing.end());
    expected.push_back("Collected 1 of 4 job logs.");
    for (const std::string& job_log : testing::listed_job_logs(root / "PrintLogs"))
        if (reasons.contains(job_log))
            expected.push_back(reasons.at(job_log));
    expected.push_back("Statistics workbook: " + root / "output/statistics.xlsx");
    expected.insert(expected.end(), {"Total print time: 1:00:00 (in 1 job)",
                                     "Average print time: 1:00:00 (per job)",
                                     "Estimate accuracy: - (no job has an estimate above 0:00:00)",
                                     "Longest job: 1:00:00 (Alpha)"});
    // The weeks are the clock's, long after the job's.
    std::vector<std::string> lines = text_lines(result.out);
    for (const char* week : {"This week: 0.0 h (", "Last week: 0.0 h ("}) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(week) && line.ends_with("; 0 jobs)");
        });
        ASSERT_NE(found, lines.end()) << week << " in " << result.out;
        lines.erase(found);
    }
    expected.insert(expected.end(),
                    {"Print hours per recipe:", "  Fine pitch: 1.0 h in 1 job, average 1:00:00"});
    EXPECT_EQ(lines, expected);
    // The workbook's title says when the run was made, by the same clock.
    const std::string summary =
        testing::read_zip_member(root / "output/statistics.xlsx", "xl/worksheets/sheet1.xml");
    EXPECT_NE(summary.find(std::string(" ") + LOGGER_VERSION + ", run of 20"), std::string::npos)
        << summary.substr(0, 1200);
}

TEST(CollectLogsSummary, SaysInASentenceThatNoJobWasCollected) {
    TempFolder root;
    write_job(root, Job{.name = "Alpha", .end = ""});
    root.mkdir("TimeEstimationLogs");
    const auto result = testing::run_program(COLLECT_LOGS_BINARY,
                                             {"--summary", "--print-logs", root / "PrintLogs",
                                              "--time-estimation-logs", root / "TimeEstimationLogs",
                                              "--output", root / "output"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = text_lines(result.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Statistics workbook: " + root / "output/statistics.xlsx");
    EXPECT_EQ(lines.back(), "No print job was collected from 1 job log, so there are no figures "
                            "or charts; the panel says why.");
}

// Every run empties its output folder. One that would take the logs with it, or that holds
// more than an earlier output (a folder named by mistake), is refused before anything is read:
// status 2, the reason on standard error, nothing on standard output, nothing removed.
struct OutputFolderCase {
    const char* name;
    std::string output;                // under the root
    std::vector<std::string> laid_out; // files, or with a closing "/" folders, under the root
    std::string error = {};            // empty: the run goes on; "{root}" is the root
    friend void PrintTo(const OutputFolderCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsOutputFolder : public ::testing::TestWithParam<OutputFolderCase> {};

TEST_P(CollectLogsOutputFolder, IsEmptiedOnlyWhenItIsAnOutputApartFromTheInputs) {
    const OutputFolderCase& c = GetParam();
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    write_job(root, Job{.name = "Bravo"});
    root.mkdir("TimeEstimationLogs");
    for (const std::string& entry : c.laid_out) {
        if (entry.ends_with('/'))
            root.mkdir(entry);
        else
            root.write(entry, "laid out\n");
    }
    const auto before = testing::tree(root.path());

    const auto result = testing::run_program(
        COLLECT_LOGS_BINARY, {"--print-logs", root / "PrintLogs", "--time-estimation-logs",
                              root / "TimeEstimationLogs", "--output", root / c.output});
    if (c.error.empty()) {
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> names = list_folder(root / c.output).value_or(Names{});
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (Names{"recipes", "statistics.csv", "statistics.xlsx"}));
        return;
    }
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(text_lines(result.err), Names{"collect_logs: " + testing::at_root(c.error, root)});
    EXPECT_EQ(testing::tree(root.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CollectLogsOutputFolder,
    ::testing::Values(
        OutputFolderCase{"ThePrintLogFolder",
                         "PrintLogs",
                         {},
                         "cannot use '{root}/PrintLogs' as the output folder: it is the print-log "
                         "folder '{root}/PrintLogs', and every run empties its output folder"},
        OutputFolderCase{"TheFolderOfBothInputs",
                         ".",
                         {},
                         "cannot use '{root}/.' as the output folder: it holds the print-log "
                         "folder '{root}/PrintLogs', and every run empties its output folder"},
        OutputFolderCase{"InsideTheTimeEstimationFolder",
                         "TimeEstimationLogs/output",
                         {},
                         "cannot use '{root}/TimeEstimationLogs/output' as the output folder: it "
                         "lies inside the time-estimation folder '{root}/TimeEstimationLogs', and "
                         "every run empties its output folder"},
        OutputFolderCase{"AFolderOfOtherFiles",
                         "Documents",
                         {"Documents/thesis.docx", "Documents/statistics.csv", "Documents/notes/a",
                          "Documents/budget.xlsx"},
                         "cannot use '{root}/Documents' as the output folder: it holds "
                         "'budget.xlsx' and 2 more: not an output folder of this tool"},
        OutputFolderCase{"AnEarlierOutput",
                         "output",
                         {"output/statistics.csv", "output/statistics.xlsx",
                          "output/statistics.csv.tmp", "output/recipes/Old/Old/layers.ini",
                          "output/.being-removed-1/x"}},
        OutputFolderCase{"AnEmptyFolder", "output", {"output/"}},
        OutputFolderCase{"ANewFolder", "new", {}}),
    testing::CaseName());

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CollectLogsUsage, IsRefusedWithStatusTwo) {
    const auto result = testing::run_program(COLLECT_LOGS_BINARY, GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage: collect_logs"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Arguments, CollectLogsUsage,
                         ::testing::Values(UsageCase{"UnknownOption", {"--verbose"}},
                                           UsageCase{"OptionWithoutValue", {"--output"}},
                                           UsageCase{"PlainArgument", {"C:/output"}}),
                         testing::CaseName());

TEST(CollectLogsUsageHelp, PrintsUsageAndEndsWithStatusZero) {
    const auto result = testing::run_program(COLLECT_LOGS_BINARY, {"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("usage: collect_logs", 0), 0u) << result.out;
}

// --version answers alone, wherever it stands, and collects nothing.
TEST(CollectLogsUsageVersion, PrintsTheToolsNameAndVersionAndRunsNothing) {
    TempFolder root;
    root.mkdir("PrintLogs");
    const auto result =
        testing::run_program(COLLECT_LOGS_BINARY, {"--print-logs", root / "PrintLogs", "--output",
                                                   root / "output", "--version", "--summary"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(text_lines(result.out),
              std::vector<std::string>{"Print-log collector " LOGGER_VERSION});
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(std::filesystem::exists(to_path(root / "output")));
}

} // namespace
} // namespace logger
