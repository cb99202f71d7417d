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
    // None of the three folders is created here, so a test has to lay out what it needs first.
    // Leaving PrintLogs out is a case of its own:
    // AMissingPrintLogFolderFailsAndLeavesThePreviousOutput expects status 1 from the same call.
    return testing::run_program(COLLECT_LOGS_BINARY,
                                {"--print-logs", root / "PrintLogs", "--time-estimation-logs",
                                 root / "TimeEstimationLogs", "--output", root / "output"});
}

// The five lines that end the plain transcript, in the order printed. `jobs` counts the jobs kept,
// not the job logs found: with Alpha kept and Bravo dropped for equal times, the text is "you run
// 1 print jobs". The plural stays for 1 as well.
std::vector<std::string> closing_lines(const std::string& total, int jobs) {
    return {total, "you run " + std::to_string(jobs) + " print jobs",
            "the logs are collected correctly", "you can find them in:", "c://output"};
}

// One archive and what a run over it must give. The jobs left out of `kept` are the ones the run
// is expected to drop, so a dropped job is described by its absence, together with its line in
// `messages` if it has one.
struct RunCase {
    const char* name;
    std::vector<Job> jobs;
    // job log file name -> (job name, time spent) of the rows expected, in listing order
    std::map<std::string, std::pair<std::string, std::string>> kept;
    // The sum of the times in `kept`, negative ones included: 1:00:00 and "-1 day, 23:59:50" (ten
    // seconds less than nothing) give 0:59:50. It is checked twice, as the first closing line and
    // in the last row of the CSV file.
    std::string total;
    // messages between "collecting logs . . . " and the closing lines
    std::vector<std::string> messages;
    // GoogleTest finds this by the argument's type and prints the case by its name. Without it a
    // failing case would be shown as the raw bytes of the struct.
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogs : public ::testing::TestWithParam<RunCase> {};

// Lays out the archive, runs the program once and compares the whole transcript, the whole CSV
// file and the recipes copied. Both texts are compared in full, so an extra line or row fails as
// surely as a missing one.
TEST_P(CollectLogs, WritesTheKeptJobsAndTheTotals) {
    const RunCase& run = GetParam();
    TempFolder root;
    root.mkdir("PrintLogs");
    root.mkdir("TimeEstimationLogs");
    for (const Job& job : run.jobs)
        write_job(root, job);

    const auto result = run_collect_logs(root);
    // An assertion that ends the test here, with the program's standard error in the message:
    // after a failed run the comparisons below would only add noise about files that were not
    // written.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // The transcript is put together in the order printed: the opening line, the messages of
    // dropped jobs, then the closing lines with the number of jobs kept.
    std::vector<std::string> expected_out = {"collecting logs . . . "};
    expected_out.insert(expected_out.end(), run.messages.begin(), run.messages.end());
    const auto closing = closing_lines(run.total, static_cast<int>(run.kept.size()));
    expected_out.insert(expected_out.end(), closing.begin(), closing.end());
    EXPECT_EQ(text_lines(result.out), expected_out);

    // The expected file is built row by row with "\r\n" after each one, the last included, because
    // the file is compared as one string and not line by line.
    std::string expected_csv = statistics_header() + "\r\n";
    // The rows are expected in the order in which the folder is listed, which need not be the
    // order of `run.jobs`. Taking the order from list_folder keeps the test independent of how the
    // file system sorts names.
    const auto listing = list_folder(root / "PrintLogs");
    // If the folder cannot be listed, the loop runs over nothing and the expected file is just the
    // header and the total. Entries without a match in `kept`, such as job folders and dropped
    // logs, give no row.
    for (const std::string& entry : listing.value_or(std::vector<std::string>{})) {
        const auto kept = run.kept.find(entry);
        if (kept == run.kept.end())
            continue;
        // The result is dereferenced without a comparison with end(), so each key of `kept` has to
        // be the name of a job in `jobs` with ".log" after it. A new case with a misspelled key
        // breaks here and not in an expectation.
        const Job& job = *std::find_if(run.jobs.begin(), run.jobs.end(),
                                       [&](const Job& j) { return j.name + ".log" == entry; });
        expected_csv += job_row(job, kept->second.first, kept->second.second) + "\r\n";
    }
    // The closing row fills just the "Time spent" column, with the total over the rows above. It
    // is there without jobs too, with 0:00:00.
    expected_csv += statistics_row({{"Time spent", run.total}}) + "\r\n";
    EXPECT_EQ(read_file(root / "output/statistics.csv"), expected_csv);
    for (const Job& job : run.jobs) {
        // Jobs without a recipe and jobs that were dropped have no recipe folder to look for. That
        // no folder was written for them is not checked here.
        if (job.recipe.empty() || !run.kept.contains(job.name + ".log"))
            continue;
        EXPECT_EQ(
            read_file(root / "output/recipes/" + job.recipe + "/" + job.recipe + "/layers.ini"),
            "[layers]\n");
    }
}

// Alpha's hour shows the fixture's default times, 10:00:00 to 11:00:00 on 4 May, so a case gives
// only the end it changes: 10-30-00 is 0:30:00, 12-00-00 is 2:00:00. The job name in the row is
// the log name up to a point: "Board_test_2023-05-01__10-20-30" gives "Board_test", and the name
// that starts with "Gr" and goes on beyond ASCII gives "Gr". The literals are split after \x9F
// because the "e" that follows is a hex digit and would be read into the escape.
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
    // Becomes part of the test's name through testing::CaseName, so it has to be unique in its
    // suite and made of letters, digits or underscores, while the folder names below are free to
    // hold spaces and other scripts.
    const char* name;
    // folders relative to the temp folder
    std::string print_logs;
    std::string time_estimation;
    std::string output;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsFolders : public ::testing::TestWithParam<FolderCase> {};

// The names go through the command line, the reading of both inputs and the writing of the output.
// A name garbled on the way would lead to a missing folder or to an output elsewhere, so the files
// are read back under the very names given.
TEST_P(CollectLogsFolders, ArriveAsTheyWereGiven) {
    const FolderCase& c = GetParam();
    TempFolder root;
    const Job job{.name = "Alpha"};
    write_job(root, job, c.print_logs);
    root.mkdir(c.time_estimation);

    // The arguments are handed over as a list, one string for each, so a folder name with a space,
    // as in the second case, needs no quoting here.
    const auto result = testing::run_program(
        COLLECT_LOGS_BINARY, {"--print-logs", root / c.print_logs, "--time-estimation-logs",
                              root / c.time_estimation, "--output", root / c.output});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::vector<std::string> expected_out = {"collecting logs . . . "};
    const auto closing = closing_lines("1:00:00", 1);
    expected_out.insert(expected_out.end(), closing.begin(), closing.end());
    EXPECT_EQ(text_lines(result.out), expected_out);
    // The folder and the file name are joined first and then put under the root as one relative
    // path. The job keeps the fixture's default recipe, "Fine pitch", which the path further down
    // relies on.
    EXPECT_EQ(read_file(root / (c.output + "/statistics.csv")),
              statistics_header() + "\r\n" + job_row(job, "Alpha", "1:00:00") + "\r\n" +
                  statistics_row({{"Time spent", "1:00:00"}}) + "\r\n");
    EXPECT_EQ(read_file(root / (c.output + "/recipes/Fine pitch/Fine pitch/layers.ini")),
              "[layers]\n");
}

// The literal is split because a hex escape takes in as many hex digits as follow it: "\xBCfung"
// would read the "f" as part of the escape. Adjacent literals are joined after the escapes have
// been read, so the bytes stay as meant.
const std::string german = "Pr\xC3\xBC"
                           "fung";                       // Prüfung
// Three UTF-8 bytes for each of the two characters. No split is needed, as each escape is followed
// by a backslash or the end of the literal.
const std::string japanese = "\xE8\xA9\xA6\xE9\xA8\x93"; // 試験

// The first case puts both inputs under one parent folder; the second uses two folders side by
// side, one of them with a space in its name. Input and output are in different scripts each time,
// so no single-language code page could hold both.
INSTANTIATE_TEST_SUITE_P(NamesBeyondAscii, CollectLogsFolders,
                         ::testing::Values(FolderCase{"GermanInputJapaneseOutput",
                                                      german + "/PrintLogs",
                                                      german + "/TimeEstimationLogs", japanese},
                                           FolderCase{"JapaneseInputGermanOutput", japanese,
                                                      japanese + " " + german, german}),
                         testing::CaseName());

// The name holds both scripts and a space, and must come out unchanged on both streams: in the
// transcript's second line and in the error. The failure is status 1, a run that could not be
// done, in contrast to the 2 of refused arguments.
TEST(CollectLogsFolderNames, AMissingFolderIsNamedAsItWasGiven) {
    TempFolder root;
    const std::string missing = root / (german + " " + japanese);
    const auto result = testing::run_program(
        COLLECT_LOGS_BINARY, {"--print-logs", missing, "--time-estimation-logs",
                              root / "TimeEstimationLogs", "--output", root / "output"});
    EXPECT_EQ(result.status, 1);
    const auto lines = text_lines(result.out);
    // Stops the test before lines[1] is read; with fewer lines that index would be out of range.
    ASSERT_GE(lines.size(), 2u) << result.out;
    EXPECT_EQ(lines[1], "No such folder: " + missing);
    EXPECT_EQ(text_lines(result.err), Names{"error: cannot read the print-log folder '" + missing +
                                            "': No such file or directory"});
}

// A print-log folder that is not there (a drive not mounted, a folder moved) is no run without
// jobs: the run fails and the previous output stays as it was.
TEST(CollectLogsRun, AMissingPrintLogFolderFailsAndLeavesThePreviousOutput) {
    // PrintLogs is deliberately not made, and the output is filled with contents that a run would
    // not write, so that a rewritten or emptied file would show at once.
    TempFolder root;
    root.write("output/statistics.csv", "the previous run's file");
    root.write("output/recipes/Standard/Standard/layers.ini", "[previous]\n");
    const auto result = run_collect_logs(root);
    EXPECT_EQ(result.status, 1);
    // The "/" binds more tightly than the "+", so root / "PrintLogs" gives the path first and the
    // text is then put before it. The transcript stops after this line: no total and no closing
    // lines follow a failed run.
    EXPECT_EQ(text_lines(result.out),
              (std::vector<std::string>{"collecting logs . . . ",
                                        "No such folder: " + root / "PrintLogs"}));
    EXPECT_EQ(text_lines(result.err),
              std::vector<std::string>{"error: cannot read the print-log folder '" +
                                       root / "PrintLogs" + "': No such file or directory"});
    // Both kinds of output are read back, the statistics and a copied recipe, since leaving one of
    // them alone would not show that the other was spared.
    EXPECT_EQ(read_file(root / "output/statistics.csv"), "the previous run's file");
    EXPECT_EQ(read_file(root / "output/recipes/Standard/Standard/layers.ini"), "[previous]\n");
}

// An empty print-log folder is a run without jobs.
TEST(CollectLogsRun, AnEmptyPrintLogFolderGivesAnEmptyFile) {
    // TimeEstimationLogs is not made here. With no job to look up, the run is still expected to
    // end with status 0, unlike a run whose print-log folder is missing.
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

// Bravo's total of 0 slices makes the run fail although Alpha is sound. The one bad log is named
// with its path, and no partial result is kept: whichever of the two is read first, the earlier
// statistics.csv must still be there.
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
    // Four logs, of which one is collected. Bravo has no end, Charlie ends at the moment it
    // starts, and Delta loses its folder below, so each of the three reasons for leaving a job out
    // comes up once.
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    write_job(root, Job{.name = "Bravo", .end = ""});
    write_job(root, Job{.name = "Charlie", .end = "2023-05-04__10-00-00"});
    write_job(root, Job{.name = "Delta"});
    // write_job lays out both the log and the job's folder. Removing the folder afterwards leaves
    // a log that points to nothing, which is the state this reason is about.
    std::filesystem::remove_all(to_path(root / "PrintLogs/Delta"));
    root.mkdir("TimeEstimationLogs");
    // Keyed by log file name, so that the lines can be put in the order of the run further down.
    // Alpha is absent because it is collected and has no reason to give.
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
    // Of the three jobs left out, Bravo alone has a line in the plain transcript. Charlie and
    // Delta are dropped there without a word and are named first in the summary.
    std::vector<std::string> expected = {
        "collecting logs . . . ", "Start time or end time does not exist for project: Bravo"};
    const auto closing = closing_lines("1:00:00", 1);
    expected.insert(expected.end(), closing.begin(), closing.end());
    expected.push_back("Collected 1 of 4 job logs.");
    // The reasons are expected in the order in which the logs are listed, taken from the folder
    // itself; the sorted order of the map would tie the test to one file system.
    for (const std::string& job_log : testing::listed_job_logs(root / "PrintLogs"))
        if (reasons.contains(job_log))
            expected.push_back(reasons.at(job_log));
    expected.push_back("Statistics workbook: " + root / "output/statistics.xlsx");
    // With a single job from 10:00 to 11:00, total, average and longest are the same hour. The
    // period runs from that job's start to its end, hence 100 % busy and no idle time.
    expected.insert(expected.end(),
                    {"Total print time: 1:00:00 (in 1 job)",
                     "Average print time: 1:00:00 (per job)",
                     "Estimate accuracy: - (no job has an estimate above 0:00:00)",
                     "Longest job: 1:00:00 (Alpha)", "Busy: 100 % (of the period, 0.0 h idle)"});
    // The weeks are the clock's, long after the job's.
    std::vector<std::string> lines = text_lines(result.out);
    // The dates inside the brackets change with the day of the test, so these two lines are
    // recognised by their start and end and then taken out. What is left can be compared exactly.
    for (const char* week : {"This week: 0.0 h (", "Last week: 0.0 h ("}) {
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(week) && line.ends_with("; 0 jobs)");
        });
        // Must come before the erase: erasing at end() is undefined. The search starts afresh for
        // the second line, as the erase has made the old iterators invalid.
        ASSERT_NE(found, lines.end()) << week << " in " << result.out;
        lines.erase(found);
    }
    expected.insert(expected.end(),
                    {"Print hours per recipe:", "  Fine pitch: 1.0 h in 1 job, average 1:00:00"});
    EXPECT_EQ(lines, expected);
    // The workbook's title says when the run was made, by the same clock.
    const std::string summary =
        testing::read_zip_member(root / "output/statistics.xlsx", "xl/worksheets/sheet1.xml");
    // The moment of the run is not known to the test, so the search stops after the first two
    // digits of the year. The part before it ties the version in the title to the one the tests
    // were built with.
    EXPECT_NE(summary.find(std::string(" ") + LOGGER_VERSION + ", run of 20"), std::string::npos)
        << summary.substr(0, 1200);
}

// A run that collects nothing is still a success with status 0. The workbook is written and named,
// and one sentence takes the place of the figures; the transcript must end with it.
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
    // Guards the two reads from the end of the list: size() is unsigned, so with fewer than two
    // lines the subtraction below would wrap round to a huge index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Statistics workbook: " + root / "output/statistics.xlsx");
    EXPECT_EQ(lines.back(), "No print job was collected from 1 job log, so there are no figures "
                            "or charts; the panel says why.");
}

// A job whose log also gives its finish status and its estimate, where they are not empty.
struct LoggedJob {
    // The job as write_job takes it. Its log is written first without the two values below, which
    // are added to the file afterwards.
    Job job;
    std::string status;
    std::string estimate;
};

// Lays out the archive in two steps for each job: write_job makes the log and the folder, then the
// log is read back, extended and written again. An empty status or estimate adds no line, so the
// log lacks the field altogether and does not hold an empty one.
void write_logged_jobs(const TempFolder& root, const std::vector<LoggedJob>& jobs) {
    root.mkdir("TimeEstimationLogs");
    for (const LoggedJob& logged : jobs) {
        write_job(root, logged.job);
        const std::string log = "PrintLogs/" + logged.job.name + ".log";
        std::string text = read_file(root / log);
        // The label is appended directly to the text read back, so that text has to end with a
        // line break for the label to start a line of its own. Label and value are parted by a
        // tab.
        if (!logged.status.empty())
            text += "Finish Status:\t" + logged.status + "\r\n";
        if (!logged.estimate.empty())
            text += "Initial Time Estimation:\t" + logged.estimate + "\r\n";
        root.write(log, text);
    }
}

// One literal is enough here, since the "t" after the escape is not a hex digit. It stands before
// may_jobs, which copies it while it is being initialised.
const std::string feinaetzung = "Fein\xC3\xA4tzung"; // Feinätzung

// 8 to 14 May, the range the cases narrow to most: Filter Bank, Antenna Test and Power Board
// (the last day at 23:00). The 7 days before: Sensor and Relay (the day before at 23:30, ending
// within the range). Lamp starts at midnight after the range.
const std::vector<LoggedJob> may_jobs = {
    {{.name = "Filter Bank", .start = "2023-05-08__10-00-00", .end = "2023-05-08__12-00-00"},
     "Done",
     "1:40:00"},
    {{.name = "Antenna Test",
      .start = "2023-05-10__09-00-00",
      .end = "2023-05-10__10-00-00",
      .recipe = feinaetzung},
     "Aborted",
     ""},
    {{.name = "Power Board",
      .start = "2023-05-14__23-00-00",
      .end = "2023-05-15__00-30-00",
      .recipe = ""},
     "",
     "1:30:00"},
    {{.name = "Sensor", .start = "2023-05-03__10-00-00", .end = "2023-05-03__11-00-00"},
     "Done",
     "1:00:00"},
    {{.name = "Relay", .start = "2023-05-07__23-30-00", .end = "2023-05-08__00-30-00"}, "Done", ""},
    {{.name = "Lamp", .start = "2023-05-15__00-00-00", .end = "2023-05-15__00-30-00"},
     "Aborted",
     ""},
};

// collect_logs --summary over root's archive into root/output, with more arguments after.
testing::ProgramResult run_summary(const TempFolder& root, const Names& more) {
    // The folders come first and the arguments under test after them. The tests of refused options
    // put theirs after the folders as well, so there a bad option is met with the folders already
    // given.
    Names arguments = {"--summary",
                       "--print-logs",
                       root / "PrintLogs",
                       "--time-estimation-logs",
                       root / "TimeEstimationLogs",
                       "--output",
                       root / "output"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return testing::run_program(COLLECT_LOGS_BINARY, arguments);
}

// The lines after the workbook's path, without this week's and last week's, which the clock
// places long after the jobs; `weeks` counts those left out.
Names shown_lines(const TempFolder& root, const std::string& out, std::size_t& weeks) {
    // Everything up to the workbook's path is skipped, as the plain transcript and the reasons are
    // checked elsewhere. Without that line the result is empty and `weeks` is 0, which a caller
    // sees as a failed comparison.
    const Names lines = text_lines(out);
    const auto workbook = std::find(lines.begin(), lines.end(),
                                    "Statistics workbook: " + root / "output/statistics.xlsx");
    Names shown;
    weeks = 0;
    if (workbook == lines.end())
        return shown;
    for (auto line = workbook + 1; line != lines.end(); ++line) {
        // The figures are part of the match: a week's line with anything but 0.0 h and 0 jobs is
        // not left out. It stays among the lines returned and makes the comparison fail.
        const bool week =
            (line->starts_with("This week: 0.0 h (") || line->starts_with("Last week: 0.0 h (")) &&
            line->ends_with("; 0 jobs)");
        if (week)
            ++weeks;
        else
            shown.push_back(*line);
    }
    return shown;
}

// One way to narrow may_jobs and the figures expected. Busy time counts what lies inside the
// period: from 8 to 14 May that is 2 h, 1 h and the one hour of Power Board before midnight, 4 of
// 168 h, so 2 % and 164.0 h idle. Relay's half hour on 8 May is not counted, as that job started
// before the range.
struct NarrowedCase {
    const char* name;
    // Added after --summary and the folders. An empty string among them is a value like another:
    // --status "" asks for the jobs that have no status.
    Names arguments;
    // Estimate accuracy sets the time spent against the estimates of the estimated jobs alone. For
    // 8 to 14 May, Filter Bank took 120 minutes for 100 and Power Board 90 for 90: 210 of 190,
    // rounded to 111 %. Antenna Test has no estimate and is left out of it, though it counts in
    // the total.
    Names shown; // from "Jobs shown: ", without this week's and last week's lines
    friend void PrintTo(const NarrowedCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsNarrowed : public ::testing::TestWithParam<NarrowedCase> {};

// Runs over the same six jobs in each case; only the options differ. Two things are checked: the
// figures follow the jobs shown, while the number of logs collected and the statistics file do not
// change with the options.
TEST_P(CollectLogsNarrowed, PrintsTheFiguresOfTheJobsShown) {
    const NarrowedCase& c = GetParam();
    TempFolder root;
    write_logged_jobs(root, may_jobs);

    const auto result = run_summary(root, c.arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const Names lines = text_lines(result.out);
    // Narrowing acts on the figures and not on the collecting, so the count is 6 of 6 even where
    // the case shows one job or none.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Collected 6 of 6 job logs."), lines.end())
        << result.out;
    std::size_t weeks = 0;
    // This call also sets `weeks`, which the next expectation reads, so the two must stay in this
    // order. A case with no job shown has exactly two lines, the heading and the sentence, and
    // then neither week's line may appear.
    EXPECT_EQ(shown_lines(root, result.out, weeks), c.shown) << result.out;
    // With no job shown there are no figures at all.
    EXPECT_EQ(weeks, c.shown.size() > 2 ? 2u : 0u) << result.out;
    // The files are the whole run's, whatever is shown.
    const Names csv = text_lines(read_file(root / "output/statistics.csv"));
    // The header, six jobs and the total make 8 lines. The assertion keeps back() from being read
    // on an empty list.
    ASSERT_EQ(csv.size(), 8u);
    // The total of all six jobs: 2:00, 1:00, 1:30, 1:00, 1:00 and 0:30 make 7:00:00.
    EXPECT_EQ(csv.back(), statistics_row({{"Time spent", "7:00:00"}}));
}

// For all jobs the period runs from Sensor's start, 3 May 10:00, to 15 May 00:30, 278.5 h. Power
// Board and Lamp overlap from 00:00 to 00:30, and that half hour counts once as busy time: 6.5 h
// busy, 272.0 h idle, although the print times add up to 7 h. The longest idle stretch, 10 May
// 10:00 to 14 May 23:00, is 4 days and 13 hours, 109.0 h.
INSTANTIATE_TEST_SUITE_P(
    Options, CollectLogsNarrowed,
    ::testing::Values(
        // Against 8 May to 14 May, 2:00:00 in 2 jobs, 1 of them estimated at its time.
        NarrowedCase{
            "CustomRangeComparedWithTheDaysBefore",
            {"--from", "2023-05-08", "--to", "2023-05-14"},
            {"Jobs shown: Custom range (8 May 2023 to 14 May 2023): Showing 3 of 6 jobs",
             "Total print time: 4:30:00 (in 3 jobs), +2.5 h (+125 %) and +1 job on the previous "
             "7 days",
             "Average print time: 1:30:00 (per job), +0:30:00 (+50 %) on the previous 7 days",
             "Estimate accuracy: 111 % (11 % over the estimates; 2 of 3 jobs estimated), +11 "
             "points on the previous 7 days",
             "Longest job: 2:00:00 (Filter Bank), +1:00:00 on the previous 7 days",
             "Busy: 2 % (of the period, 164.0 h idle, longest idle 109.0 h from 10 May 10:00), +1 "
             "point on the previous 7 days",
             "Print hours per recipe:", "  " + feinaetzung + ": 1.0 h in 1 job, average 1:00:00",
             "  Fine pitch: 2.0 h in 1 job, average 2:00:00, 120 % of the estimate",
             "  Without a recipe (no pcbjc file): 1.5 h in 1 job, average 1:30:00, 100 % of the "
             "estimate"}},
        // The previous days are narrowed by the recipe too: Sensor and Relay, 2:00:00.
        NarrowedCase{
            "RangeAndRecipe",
            {"--recipe", "Fine pitch", "--to", "2023-05-14", "--from", "2023-05-08"},
            {"Jobs shown: Custom range (8 May 2023 to 14 May 2023); recipe Fine pitch: Showing 1 "
             "of 6 jobs",
             "Total print time: 2:00:00 (in 1 job), +0.0 h (+0 %) and -1 job on the previous 7 "
             "days",
             "Average print time: 2:00:00 (per job), +1:00:00 (+100 %) on the previous 7 days",
             "Estimate accuracy: 120 % (20 % over the estimates; 1 of 1 job estimated), +20 "
             "points on the previous 7 days",
             "Longest job: 2:00:00 (Filter Bank), +1:00:00 on the previous 7 days",
             "Busy: 1 % (of the period, 166.0 h idle, longest idle 156.0 h from 8 May 12:00), +0 "
             "points on the previous 7 days",
             "Print hours per recipe:",
             "  Fine pitch: 2.0 h in 1 job, average 2:00:00, 120 % of the estimate"}},
        // Alone, --to runs from the first job's start day.
        NarrowedCase{"ToAloneFromTheFirstStart",
                     {"--to", "2023-05-03"},
                     {"Jobs shown: Custom range (3 May 2023): Showing 1 of 6 jobs",
                      "Total print time: 1:00:00 (in 1 job), no jobs in the previous 1 day",
                      "Average print time: 1:00:00 (per job), no jobs in the previous 1 day",
                      "Estimate accuracy: 100 % (as estimated; 1 of 1 job estimated), no jobs in "
                      "the previous 1 day",
                      "Longest job: 1:00:00 (Sensor), no jobs in the previous 1 day",
                      "Busy: 4 % (of the period, 23.0 h idle, longest idle 13.0 h from 3 May "
                      "11:00), no jobs in the previous 1 day",
                      "Print hours per recipe:",
                      "  Fine pitch: 1.0 h in 1 job, average 1:00:00, 100 % of the estimate"}},
        NarrowedCase{
            "PeriodAllIsEveryJob",
            {"--period", "all"},
            {"Jobs shown: All: Showing 6 of 6 jobs", "Total print time: 7:00:00 (in 6 jobs)",
             "Average print time: 1:10:00 (per job)",
             "Estimate accuracy: 108 % (8 % over the estimates; 3 of 6 jobs estimated)",
             "Longest job: 2:00:00 (Filter Bank)",
             "Busy: 2 % (of the period, 272.0 h idle, longest idle 109.0 h from 10 May 10:00)",
             "Print hours per recipe:", "  " + feinaetzung + ": 1.0 h in 1 job, average 1:00:00",
             "  Fine pitch: 4.5 h in 4 jobs, average 1:07:30, 113 % of the estimate",
             "  Without a recipe (no pcbjc file): 1.5 h in 1 job, average 1:30:00, 100 "
             "% of the estimate"}},
        NarrowedCase{
            "Status",
            {"--status", "Aborted"},
            {"Jobs shown: status Aborted: Showing 2 of 6 jobs",
             "Total print time: 1:30:00 (in 2 jobs)", "Average print time: 0:45:00 (per job)",
             "Estimate accuracy: - (no job has an estimate above 0:00:00)",
             "Longest job: 1:00:00 (Antenna Test)",
             "Busy: 1 % (of the period, 110.0 h idle, longest idle 110.0 h from 10 May 10:00)",
             "Print hours per recipe:", "  " + feinaetzung + ": 1.0 h in 1 job, average 1:00:00",
             "  Fine pitch: 0.5 h in 1 job, average 0:30:00"}},
        NarrowedCase{"EmptyStatusIsTheJobsWithoutOne",
                     {"--status", ""},
                     {"Jobs shown: status (none): Showing 1 of 6 jobs",
                      "Total print time: 1:30:00 (in 1 job)",
                      "Average print time: 1:30:00 (per job)",
                      "Estimate accuracy: 100 % (as estimated; 1 of 1 job estimated)",
                      "Longest job: 1:30:00 (Power Board)",
                      "Busy: 100 % (of the period, 0.0 h idle)", "Print hours per recipe:",
                      "  Without a recipe (no pcbjc file): 1.5 h in 1 job, average 1:30:00, 100 "
                      "% of the estimate"}},
        NarrowedCase{"WithoutRecipe",
                     {"--without-recipe"},
                     {"Jobs shown: recipe without a recipe (no pcbjc file): Showing 1 of 6 jobs",
                      "Total print time: 1:30:00 (in 1 job)",
                      "Average print time: 1:30:00 (per job)",
                      "Estimate accuracy: 100 % (as estimated; 1 of 1 job estimated)",
                      "Longest job: 1:30:00 (Power Board)",
                      "Busy: 100 % (of the period, 0.0 h idle)", "Print hours per recipe:",
                      "  Without a recipe (no pcbjc file): 1.5 h in 1 job, average 1:30:00, 100 "
                      "% of the estimate"}},
        // The jobs without a recipe are no recipe of that name.
        NarrowedCase{"RecipeNamedAsTheJobsWithoutOne",
                     {"--recipe", "no pcbjc file"},
                     {"Jobs shown: recipe no pcbjc file: Showing 0 of 6 jobs",
                      "No job matches recipe no pcbjc file, so there are no figures or charts."}},
        NarrowedCase{
            "SearchFoldsCaseAndAccentsOfTheRecipe",
            {"--search", "FEIN\xC3\x84tz"}, // FEINÄtz
            {"Jobs shown: search \"FEIN\xC3\x84tz\": Showing 1 of 6 jobs",
             "Total print time: 1:00:00 (in 1 job)", "Average print time: 1:00:00 (per job)",
             "Estimate accuracy: - (no job has an estimate above 0:00:00)",
             "Longest job: 1:00:00 (Antenna Test)", "Busy: 100 % (of the period, 0.0 h idle)",
             "Print hours per recipe:", "  " + feinaetzung + ": 1.0 h in 1 job, average 1:00:00"}},
        NarrowedCase{
            "SearchAndStatus",
            {"--search", "bOARD", "--status", "Done"},
            {"Jobs shown: status Done; search \"bOARD\": Showing 0 of 6 jobs",
             "No job matches status Done; search \"bOARD\", so there are no figures or charts."}},
        NarrowedCase{"SearchOfTheName",
                     {"--search", "sENS"},
                     {"Jobs shown: search \"sENS\": Showing 1 of 6 jobs",
                      "Total print time: 1:00:00 (in 1 job)",
                      "Average print time: 1:00:00 (per job)",
                      "Estimate accuracy: 100 % (as estimated; 1 of 1 job estimated)",
                      "Longest job: 1:00:00 (Sensor)", "Busy: 100 % (of the period, 0.0 h idle)",
                      "Print hours per recipe:",
                      "  Fine pitch: 1.0 h in 1 job, average 1:00:00, 100 % of the estimate"}}),
    testing::CaseName());

// --from alone runs to today, so only what holds whatever today is: the jobs from 10 May on,
// compared with as many days before, which hold every earlier job (4:00:00 in 3 jobs).
TEST(CollectLogsNarrowedByClock, FromAloneRunsToToday) {
    // Antenna Test, Power Board and Lamp start on 10 May or later: 1:00, 1:30 and 0:30 make
    // 3:00:00. Against the earlier 4:00:00 that is 1.0 h less, a quarter, with the same number of
    // jobs.
    TempFolder root;
    write_logged_jobs(root, may_jobs);
    const auto result = run_summary(root, {"--from", "2023-05-10"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::size_t weeks = 0;
    const Names shown = shown_lines(root, result.out, weeks);
    // Both lines looked at below have to be there before they are indexed. The lines after them
    // hold figures that depend on today and are left unchecked.
    ASSERT_GE(shown.size(), 2u) << result.out;
    // The start of the range is fixed and its end is today, so the line is checked from both sides
    // and the date in between is left open. The next expectation stops before the number of days
    // for the same reason.
    EXPECT_TRUE(shown[0].starts_with("Jobs shown: Custom range (10 May 2023 to ")) << shown[0];
    EXPECT_TRUE(shown[0].ends_with("): Showing 3 of 6 jobs")) << shown[0];
    EXPECT_TRUE(shown[1].starts_with(
        "Total print time: 3:00:00 (in 3 jobs), -1.0 h (-25 %) and +0 jobs on the previous "))
        << shown[1];
}

// Every period of the PC's calendar is read; none reaches back to a job of 2001.
TEST(CollectLogsNarrowedByClock, APresetPeriodLongAfterTheJobsShowsNone) {
    // One archive serves the eight runs below, each of which writes the same output folder again.
    // The second and later runs therefore also start with an earlier output in place.
    TempFolder root;
    write_logged_jobs(
        root, {{{.name = "Alpha", .start = "2001-05-04__10-00-00", .end = "2001-05-04__11-00-00"},
                "Done",
                ""}});
    // The name given on the command line and the label printed for it. "all" is missing here
    // because it would show the job; PeriodAllIsEveryJob covers it.
    const std::pair<const char*, const char*> presets[] = {
        {"this-week", "This week"},       {"last-week", "Last week"},
        {"this-month", "This month"},     {"last-month", "Last month"},
        {"last-30-days", "Last 30 days"}, {"last-90-days", "Last 90 days"},
        {"this-year", "This year"},       {"last-year", "Last year"}};
    for (const auto& [name, label] : presets) {
        // Adds the period to the message of a failure, which would otherwise not tell which turn
        // of the loop it came from. A failed assertion ends the whole test, so the periods after
        // it are not tried.
        SCOPED_TRACE(name);
        const auto result = run_summary(root, {"--period", name});
        ASSERT_EQ(result.status, 0) << result.err;
        std::size_t weeks = 0;
        const Names shown = shown_lines(root, result.out, weeks);
        // Exactly the heading and the sentence that no job matches; a line of figures after them
        // would make it three. The dates of the period follow the label in both lines and are
        // passed over, as they move with the clock.
        ASSERT_EQ(shown.size(), 2u) << result.out;
        EXPECT_TRUE(shown[0].starts_with("Jobs shown: " + std::string(label) + " (")) << shown[0];
        EXPECT_TRUE(shown[0].ends_with("): Showing 0 of 1 job")) << shown[0];
        EXPECT_TRUE(shown[1].starts_with("No job matches " + std::string(label) + " ("))
            << shown[1];
        EXPECT_TRUE(shown[1].ends_with("), so there are no figures or charts.")) << shown[1];
    }
}

// Options that narrow the figures, refused before anything is read: status 2, the reason and
// the usage text on standard error, the previous output left as it was.
struct NarrowingRefusal {
    // Names the rule that is broken and becomes the last part of the test's name.
    const char* name;
    Names arguments; // after the folders
    // Without the program's own "collect_logs: " in front, which the test adds. It is the whole of
    // the first line unless the flag below is set.
    std::string message;
    // Set for --from alone, whose end is today. The message then stops just before the date, and
    // the test checks the start of the line and its length.
    bool ends_with_today = false; // the message goes on with today's date
    friend void PrintTo(const NarrowingRefusal& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsNarrowingRefused : public ::testing::TestWithParam<NarrowingRefusal> {};

// The archive is complete and would run without the options under test, so the refusal can come
// from nothing else. An untouched folder tree and an empty standard output show that the run did
// not begin.
TEST_P(CollectLogsNarrowingRefused, BeforeTheRun) {
    const NarrowingRefusal& c = GetParam();
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    root.mkdir("TimeEstimationLogs");
    root.write("output/statistics.csv", "the previous run's file");
    // Taken after the last file is laid out and before the program starts. Anything written to the
    // root between the two snapshots would be reported as the program's doing.
    const auto before = testing::tree(root.path());

    Names arguments = {
        "--print-logs", root / "PrintLogs", "--time-estimation-logs", root / "TimeEstimationLogs",
        "--output",     root / "output"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto result = testing::run_program(COLLECT_LOGS_BINARY, arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    const Names lines = text_lines(result.err);
    ASSERT_GE(lines.size(), 2u) << result.err;
    const std::string expected = "collect_logs: " + c.message;
    if (c.ends_with_today) {
        EXPECT_TRUE(lines[0].starts_with(expected)) << lines[0];
        // The date itself is not compared, only that ten characters follow. The test would
        // otherwise have to read the clock too, and could differ from the program around midnight.
        EXPECT_EQ(lines[0].size(), expected.size() + 10) << lines[0]; // YYYY-MM-DD
    } else {
        EXPECT_EQ(lines[0], expected);
    }
    EXPECT_TRUE(lines[1].starts_with("usage: collect_logs")) << result.err;
    EXPECT_EQ(testing::tree(root.path()), before);
}

// The wording does not depend on the order of the arguments when two options exclude each other:
// --to before --period still gives "'--period' cannot be given with '--to'", and --recipe is named
// first even after --without-recipe. Where --summary is missing, the cases expect the option given
// first: --recipe, not the --period behind it. "custom" is refused although a range is headed
// "Custom range" in the summary.
INSTANTIATE_TEST_SUITE_P(
    Options, CollectLogsNarrowingRefused,
    ::testing::Values(
        NarrowingRefusal{"UnknownPeriod",
                         {"--summary", "--period", "last-fortnight"},
                         "--period 'last-fortnight' is not a period: all, this-week, last-week, "
                         "this-month, last-month, last-30-days, last-90-days, this-year, "
                         "last-year"},
        // A custom range is given by its days.
        NarrowingRefusal{"CustomIsNoPeriodName",
                         {"--summary", "--period", "custom"},
                         "--period 'custom' is not a period: all, this-week, last-week, "
                         "this-month, last-month, last-30-days, last-90-days, this-year, "
                         "last-year"},
        NarrowingRefusal{"DayThatDoesNotExist",
                         {"--summary", "--from", "2023-02-30"},
                         "--from '2023-02-30' is not a date (YYYY-MM-DD)"},
        NarrowingRefusal{"DayInAnotherForm",
                         {"--summary", "--to", "2023-5-31"},
                         "--to '2023-5-31' is not a date (YYYY-MM-DD)"},
        NarrowingRefusal{"FromAfterTo",
                         {"--summary", "--from", "2023-06-01", "--to", "2023-05-31"},
                         "--from 2023-06-01 comes after --to 2023-05-31"},
        NarrowingRefusal{"FromAloneAfterToday",
                         {"--summary", "--from", "9999-01-01"},
                         "--from 9999-01-01 comes after today, ",
                         true},
        NarrowingRefusal{"PeriodWithFrom",
                         {"--summary", "--period", "last-month", "--from", "2023-05-01"},
                         "option '--period' cannot be given with '--from': --from and --to set a "
                         "period of their own"},
        NarrowingRefusal{"ToBeforePeriod",
                         {"--summary", "--to", "2023-05-31", "--period", "all"},
                         "option '--period' cannot be given with '--to': --from and --to set a "
                         "period of their own"},
        NarrowingRefusal{"RecipeAndWithoutRecipe",
                         {"--summary", "--without-recipe", "--recipe", "Fine pitch"},
                         "option '--recipe' cannot be given with '--without-recipe'"},
        NarrowingRefusal{"WithoutSummary",
                         {"--recipe", "Fine pitch", "--period", "all"},
                         "option '--recipe' needs --summary"},
        NarrowingRefusal{"FlagWithoutSummary",
                         {"--without-recipe"},
                         "option '--without-recipe' needs --summary"},
        NarrowingRefusal{
            "MissingValue", {"--summary", "--status"}, "option '--status' needs a value"},
        NarrowingRefusal{"GivenTwice",
                         {"--summary", "--search", "bank", "--search", "board"},
                         "option '--search' is given twice"},
        NarrowingRefusal{"FlagGivenTwice",
                         {"--summary", "--without-recipe", "--without-recipe"},
                         "option '--without-recipe' is given twice"}),
    testing::CaseName());

// --export writes the jobs that the narrowing options keep to a file beside the output, after the
// run's own files, with or without --summary.
TEST(CollectLogsExport, WritesTheJobsOfARangeAndSaysSo) {
    // Runs without --summary: the range narrows the export alone, and its options are accepted
    // because --export is there to use them. The same kind of option with neither is refused, as
    // NarrowingWithoutEither shows.
    TempFolder root;
    write_logged_jobs(root, may_jobs);
    const std::string file = root / "exports/May.csv";
    // The folder for the export is made beforehand, beside the output folder and not in it; a file
    // inside the output folder is refused.
    root.mkdir("exports");
    const auto result = testing::run_program(
        COLLECT_LOGS_BINARY, {"--print-logs", root / "PrintLogs", "--time-estimation-logs",
                              root / "TimeEstimationLogs", "--output", root / "output", "--export",
                              file, "--from", "2023-05-08", "--to", "2023-05-14"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const Names lines = text_lines(result.out);
    ASSERT_FALSE(lines.empty());
    // The export is reported last, directly after the closing lines, since there is no summary in
    // between. The count is that of the jobs exported, 3 of the 6 collected.
    EXPECT_EQ(lines.back(), "Exported 3 jobs to " + file);
    EXPECT_EQ(lines[lines.size() - 2], "c://output") << result.out;

    // Filter Bank, Antenna Test and Power Board in the run's order, then their total.
    const Names csv = text_lines(read_file(file));
    // The header, three jobs and the total, in the same form as the run's own statistics.csv.
    ASSERT_EQ(csv.size(), 5u) << read_file(file);
    EXPECT_EQ(csv.front(), statistics_header());
    Names names;
    // Skips the header at 0 and the total in the last place. The name is the text before the first
    // comma, which works because none of these job names holds a comma or would need quotes.
    for (std::size_t i = 1; i + 1 < csv.size(); ++i)
        names.push_back(csv[i].substr(0, csv[i].find(',')));
    // The rows follow the order of the run, which depends on how the folder is listed, so the
    // names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"Antenna Test", "Filter Bank", "Power Board"}));
    // The total is worked out anew for the jobs exported: 2:00, 1:00 and 1:30 make 4:30:00, not
    // the 7:00:00 of the whole run.
    EXPECT_EQ(csv.back(), statistics_row({{"Time spent", "4:30:00"}}));
    // The run's own file stays the whole run's.
    EXPECT_EQ(text_lines(read_file(root / "output/statistics.csv")).size(), 8u);
}

// Without narrowing options the export holds the six jobs of the run. The ending in capitals must
// be taken as a workbook too, and the export line comes after the last line of the summary.
TEST(CollectLogsExport, FollowsTheSummaryWithAWorkbookOfEveryJob) {
    TempFolder root;
    write_logged_jobs(root, may_jobs);
    const std::string file = root / "all jobs.XLSX";
    const auto result = run_summary(root, {"--export", file});
    ASSERT_EQ(result.status, 0) << result.err;
    const Names lines = text_lines(result.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Exported 6 jobs to " + file);
    // The export must match the run's workbook byte for byte, including the time of the run in its
    // title. Comparing inside EXPECT_TRUE keeps a mismatch from printing two binary files.
    EXPECT_TRUE(read_file(file) == read_file(root / "output/statistics.xlsx"));
}

// An export that cannot be made is refused before anything is read: status 2, the reason on
// standard error, the previous output left as it was and no file written.
struct ExportRefusal {
    const char* name;
    // May hold "{root}" like the message, as the temp folder's path is not known when the cases
    // are set up. It is filled in just before the run.
    Names arguments;     // after the folders
    std::string message; // after "collect_logs: ", "{root}" for the root
    friend void PrintTo(const ExportRefusal& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsExportRefused : public ::testing::TestWithParam<ExportRefusal> {};

// Follows the same pattern as the refused narrowing options: a sound archive, a snapshot, the run
// and the snapshot again. The second snapshot also shows that no export file was begun.
TEST_P(CollectLogsExportRefused, BeforeTheRun) {
    const ExportRefusal& c = GetParam();
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    root.mkdir("TimeEstimationLogs");
    root.write("output/statistics.csv", "the previous run's file");
    const auto before = testing::tree(root.path());

    Names arguments = {
        "--print-logs", root / "PrintLogs", "--time-estimation-logs", root / "TimeEstimationLogs",
        "--output",     root / "output"};
    // Each argument goes through at_root by itself, so a path stays one argument. Arguments
    // without the placeholder, such as "--export", are expected to come back as they are.
    for (const std::string& argument : c.arguments)
        arguments.push_back(testing::at_root(argument, root));
    const auto result = testing::run_program(COLLECT_LOGS_BINARY, arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    const Names lines = text_lines(result.err);
    // Only the first line is compared, so the case does not settle what follows it on standard
    // error.
    ASSERT_GE(lines.size(), 1u) << result.err;
    EXPECT_EQ(lines[0], "collect_logs: " + testing::at_root(c.message, root));
    EXPECT_EQ(testing::tree(root.path()), before);
}

// The ending is judged before the run, with nothing written yet. A file under the output folder is
// refused because emptying that folder would take earlier exports with it. The last case gives a
// narrowing option with neither --summary nor --export.
INSTANTIATE_TEST_SUITE_P(
    Options, CollectLogsExportRefused,
    ::testing::Values(
        ExportRefusal{"OtherEnding",
                      {"--export", "{root}/jobs.ods"},
                      "cannot export to '{root}/jobs.ods': the file name must end in .csv (a CSV "
                      "file) or .xlsx (a workbook)"},
        ExportRefusal{"InTheOutputFolder",
                      {"--summary", "--export", "{root}/output/jobs.csv"},
                      "cannot export to '{root}/output/jobs.csv': it lies in the output folder "
                      "'{root}/output', and each run empties that folder"},
        ExportRefusal{"MissingFile", {"--export"}, "option '--export' needs a file"},
        ExportRefusal{"GivenTwice",
                      {"--export", "{root}/a.csv", "--export", "{root}/b.csv"},
                      "option '--export' is given twice"},
        ExportRefusal{
            "NarrowingWithoutEither", {"--status", "Done"}, "option '--status' needs --summary"}),
    testing::CaseName());

// Every run empties its output folder. One that would take the logs with it, or that holds
// more than an earlier output (a folder named by mistake), is refused before anything is read:
// status 2, the reason on standard error, nothing on standard output, nothing removed.
struct OutputFolderCase {
    const char* name;
    // Joined to the root as it stands: "." gives "{root}/.", and the message must repeat that form
    // and not a tidied one.
    std::string output;                // under the root
    std::vector<std::string> laid_out; // files, or with a closing "/" folders, under the root
    // The default lets the cases that succeed leave it out. An empty text is what sends the test
    // down its first branch, so a refusal must not be entered here without its message.
    std::string error = {};            // empty: the run goes on; "{root}" is the root
    friend void PrintTo(const OutputFolderCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsOutputFolder : public ::testing::TestWithParam<OutputFolderCase> {};

// Covers both outcomes with one archive: a folder that may be used ends up holding exactly the new
// output, and one that may not is left with the very tree it had.
TEST_P(CollectLogsOutputFolder, IsEmptiedOnlyWhenItIsAnOutputApartFromTheInputs) {
    const OutputFolderCase& c = GetParam();
    TempFolder root;
    write_job(root, Job{.name = "Alpha"});
    write_job(root, Job{.name = "Bravo"});
    root.mkdir("TimeEstimationLogs");
    for (const std::string& entry : c.laid_out) {
        // The closing slash is the only mark of a folder. A file entry may name folders that are
        // not there yet, as "output/recipes/Old/Old/layers.ini" does.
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
        // A missing output folder becomes an empty list and fails the comparison below, instead of
        // stopping the test on an absent value.
        std::vector<std::string> names = list_folder(root / c.output).value_or(Names{});
        std::sort(names.begin(), names.end());
        // The exact list shows that the old contents are gone: for AnEarlierOutput neither
        // "statistics.csv.tmp" nor ".being-removed-1" may be left. The names are sorted first
        // because the order of a listing is not fixed.
        EXPECT_EQ(names, (Names{"recipes", "statistics.csv", "statistics.xlsx"}));
        return;
    }
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The whole of standard error is this one line. In contrast to a badly formed option, no usage
    // text follows.
    EXPECT_EQ(text_lines(result.err), Names{"collect_logs: " + testing::at_root(c.error, root)});
    EXPECT_EQ(testing::tree(root.path()), before);
}

// The three ways to clash with an input are being it, holding it and lying inside it. In
// Documents, budget.xlsx, notes and thesis.docx are strangers, hence "'budget.xlsx' and 2 more";
// statistics.csv is not counted, as an output has one. Leftovers such as "statistics.csv.tmp" and
// ".being-removed-1" pass as parts of an earlier output. An empty folder and one that does not
// exist yet are accepted too.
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
    // The complete command line: no folders are added, so the cases hold nothing but the mistake
    // itself.
    std::vector<std::string> arguments;
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class CollectLogsUsage : public ::testing::TestWithParam<UsageCase> {};

// Needs no temp folder, because the refusal comes from the arguments alone. The usage text is
// looked for anywhere in standard error, as the reason may stand before it.
TEST_P(CollectLogsUsage, IsRefusedWithStatusTwo) {
    const auto result = testing::run_program(COLLECT_LOGS_BINARY, GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("usage: collect_logs"), std::string::npos) << result.err;
}

// An option that is not known, one that lacks its value and a word that belongs to no option. A
// folder has to be given with --output; standing by itself it is refused.
INSTANTIATE_TEST_SUITE_P(Arguments, CollectLogsUsage,
                         ::testing::Values(UsageCase{"UnknownOption", {"--verbose"}},
                                           UsageCase{"OptionWithoutValue", {"--output"}},
                                           UsageCase{"PlainArgument", {"C:/output"}}),
                         testing::CaseName());

TEST(CollectLogsUsageHelp, PrintsUsageAndEndsWithStatusZero) {
    const auto result = testing::run_program(COLLECT_LOGS_BINARY, {"--help"});
    EXPECT_EQ(result.status, 0);
    // Searching backwards from position 0 finds the text only at the very start. Asked for, the
    // usage goes to standard output with status 0; after a mistake it goes to standard error with
    // status 2.
    EXPECT_EQ(result.out.rfind("usage: collect_logs", 0), 0u) << result.out;
}

// --version answers alone, wherever it stands, and collects nothing.
TEST(CollectLogsUsageVersion, PrintsTheToolsNameAndVersionAndRunsNothing) {
    // The print-log folder exists and the folders are given, so a run would be possible. That
    // nothing is collected is therefore due to --version, which stands between other options on
    // purpose.
    TempFolder root;
    root.mkdir("PrintLogs");
    const auto result =
        testing::run_program(COLLECT_LOGS_BINARY, {"--print-logs", root / "PrintLogs", "--output",
                                                   root / "output", "--version", "--summary"});
    EXPECT_EQ(result.status, 0);
    // LOGGER_VERSION is a string literal, joined to the text before it by the compiler. The list
    // holds one line, so neither "collecting logs . . . " nor a summary may follow.
    EXPECT_EQ(text_lines(result.out),
              std::vector<std::string>{"Print-log collector " LOGGER_VERSION});
    EXPECT_EQ(result.err, "");
    // A run would have made this folder, as ANewFolder shows, so its absence means that the run
    // was not started.
    EXPECT_FALSE(std::filesystem::exists(to_path(root / "output")));
}

} // namespace
} // namespace logger
