// The statistics workbook as a file: where it goes, how it replaces an earlier one, and what
// its package holds. The sheets as a spreadsheet program reads them are checked by
// workbook_readback_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <tuple>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/file_system.h"
#include "results/statistics_workbook.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

namespace logger {
namespace {

using testing::read_file;
using testing::read_zip_member;
using testing::TempFolder;

// The sheets in the order they are added.
const std::vector<std::string> sheet_names = {"Summary", "Timeline",  "Charts",
                                              "Jobs",    "Estimates", "Left out"};

std::string sheet_xml(const std::string& workbook, const std::string& sheet) {
    const auto at = std::find(sheet_names.begin(), sheet_names.end(), sheet);
    return read_zip_member(workbook, "xl/worksheets/sheet" +
                                         std::to_string(at - sheet_names.begin() + 1) + ".xml");
}

// The XML of one cell, "<c r="P2" ...>...</c>", or "" when the sheet has no such cell.
std::string cell_xml(const std::string& sheet, const std::string& reference) {
    const std::size_t begin = sheet.find("<c r=\"" + reference + "\"");
    if (begin == std::string::npos)
        return "";
    const std::size_t end = sheet.find("</c>", begin);
    return sheet.substr(begin, end == std::string::npos ? end : end + 4 - begin);
}

// The text between the first <tag> (or <tag with attributes>) and </tag> in xml.
std::string element(const std::string& xml, const std::string& tag) {
    std::size_t open = xml.find("<" + tag + ">");
    if (open == std::string::npos)
        open = xml.find("<" + tag + " ");
    const std::size_t close = xml.find("</" + tag + ">");
    if (open == std::string::npos || close == std::string::npos)
        return "";
    const std::size_t begin = xml.find('>', open) + 1;
    return xml.substr(begin, close - begin);
}

std::optional<double> number_of(const std::string& text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A statistics table that holds its rows, as the collection run's record list and totals do.
struct HeldTable {
    std::vector<JobRecord> jobs;
    JobRecord totals = create_job_record();
    operator StatisticsTable() const { return {jobs, totals}; }
};

// Two collected jobs and the totals record, as the collection run hands them over.
HeldTable statistics_table() {
    HeldTable table;
    for (const auto& [name, end, spent] :
         {std::tuple{"Antenna Test", "2023-05-04__12-25-37", "2:05:07"},
          std::tuple{"Coil Board", "2023-05-05__10-20-30", "1 day, 0:00:00"}}) {
        JobRecord job = create_job_record();
        job.set("File Name", std::string(name));
        job.set("Recipe", std::string("Fine pitch"));
        job.set("StartTime", testing::as_collected("StartTime", "2023-05-04__10-20-30"));
        job.set("End Time", testing::as_collected("End Time", end));
        job.set("Total Slices", testing::as_collected("Total Slices", "480"));
        job.set("Percentage", 41.67);
        job.set("Time spent", testing::as_collected("Time spent", spent));
        if (table.jobs.empty())
            job.set("Initial Time Estimation",
                    testing::as_collected("Initial Time Estimation", "1:49:30"));
        table.jobs.push_back(job);
    }
    table.totals.set("Time spent", testing::as_collected("Time spent", "1 day, 2:05:07"));
    return table;
}

// A run that listed `jobs_listed` job logs and left `left_out` out.
RunSummary run_of(std::size_t jobs_listed, std::vector<LeftOutJob> left_out = {}) {
    RunSummary run;
    run.jobs_listed = jobs_listed;
    run.jobs_kept = jobs_listed - left_out.size();
    run.left_out = std::move(left_out);
    return run;
}

TEST(SaveWorkbook, ReplacesAnOldWorkbookAndLeavesNothingBesideIt) {
    TempFolder folder;
    folder.write("statistics.xlsx", "an old workbook");
    save_workbook(
        statistics_table(),
        run_of(3, {{"Filter Bank.log", "Filter Bank", LeftOutReason::no_start_or_end_time}}),
        folder.path() + "/");
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.xlsx"});

    const std::string workbook = folder / "statistics.xlsx";
    const std::string sheets = read_zip_member(workbook, "xl/workbook.xml");
    std::size_t at = 0;
    for (const std::string& name : sheet_names) {
        const std::size_t found = sheets.find("<sheet name=\"" + name + "\"", at);
        EXPECT_NE(found, std::string::npos) << name << " in order in " << sheets;
        at = found == std::string::npos ? at : found;
    }
    // Times are numbers: 2:05:07 and one day as fractions of a day; names are text.
    const std::string jobs = sheet_xml(workbook, "Jobs");
    EXPECT_NE(cell_xml(jobs, "A2").find("t=\"inlineStr\""), std::string::npos) << jobs;
    for (const auto& [reference, days] :
         {std::pair{"P2", 7507.0 / 86400}, std::pair{"P3", 1.0}, std::pair{"P4", 93907.0 / 86400},
          std::pair{"E2", 45050.430902777778}}) {
        const std::string cell = cell_xml(jobs, reference);
        EXPECT_EQ(cell.find("t=\""), std::string::npos) << cell;
        const auto value = number_of(element(cell, "v"));
        ASSERT_TRUE(value) << reference << ": " << cell;
        EXPECT_NEAR(*value, days, 1e-9) << reference;
    }
    // Sorting or filtering the jobs leaves the totals row (row 4) below them.
    EXPECT_NE(jobs.find("<autoFilter ref=\"A1:P3\"/>"), std::string::npos) << jobs;
    const std::string left_out = sheet_xml(workbook, "Left out");
    EXPECT_NE(left_out.find("Filter Bank.log"), std::string::npos) << left_out;
    // Dated by its last job's end, not by the clock: the same jobs give the same bytes.
    const std::string core = read_zip_member(workbook, "docProps/core.xml");
    EXPECT_NE(core.find(">2023-05-05T10:20:30Z</dcterms:created>"), std::string::npos) << core;
}

// Every sheet's temporary file is closed, also that of a sheet that holds nothing but charts;
// on Windows an open one would stay in the output folder and block the next run's emptying.
TEST(SaveWorkbook, ClosesEveryFileItOpens) {
#ifdef _WIN32
    // Under Wine /proc/self/fd would count Wine's own files too.
    GTEST_SKIP() << "counted on Linux; on Windows the kept listings test sees a file left open";
#endif
    const std::filesystem::path open_files = "/proc/self/fd";
    const auto count = [&] {
        return std::distance(std::filesystem::directory_iterator(open_files),
                             std::filesystem::directory_iterator());
    };
    TempFolder folder;
    const auto before = count();
    save_workbook(statistics_table(), run_of(2), folder.path());
    save_workbook(HeldTable{}, run_of(0), folder.path());
    EXPECT_EQ(count(), before);
}

TEST(SaveWorkbook, AMissingFolderFailsNamingTheWorkbookAndWritesNothing) {
    TempFolder folder;
    EXPECT_THROW_THAT(save_workbook(statistics_table(), run_of(2), folder / "missing"),
                      std::filesystem::filesystem_error, [&](const auto& e) {
                          EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
                          EXPECT_EQ(to_utf8(e.path1()), folder / "missing/statistics.xlsx");
                          EXPECT_EQ(std::string(e.what()), "cannot write '" +
                                                               folder / "missing/statistics.xlsx" +
                                                               "': " + error_reason(e.code()));
                      });
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{});
}

TEST(SaveWorkbook, AFolderInTheWorkbooksPlaceFailsAndTheTemporaryFileGoes) {
    TempFolder folder;
    folder.write("statistics.xlsx/kept.txt", "not the workbook's");
    EXPECT_THROW_THAT(save_workbook(statistics_table(), run_of(2), folder.path()),
                      std::filesystem::filesystem_error, [&](const auto& e) {
                          EXPECT_EQ(to_utf8(e.path1()), folder / "statistics.xlsx");
                      });
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.xlsx"});
    EXPECT_EQ(read_file(folder / "statistics.xlsx/kept.txt"), "not the workbook's");
}

TEST(SaveWorkbook, ATextLongerThanACellHoldsIsCutAtTheLimitAndTheRunGoesOn) {
    TempFolder folder;
    HeldTable table = statistics_table();
    std::string long_text;
    for (int i = 0; i < 40000; ++i)
        long_text += "\xC3\xB6"; // two bytes each
    table.jobs[0].set("Resolution", long_text);
    save_workbook(table, run_of(2), folder.path());

    const std::string cell = cell_xml(sheet_xml(folder / "statistics.xlsx", "Jobs"), "J2");
    EXPECT_EQ(element(cell, "t"), long_text.substr(0, 2 * 32767));
}

// A cell's limit counts the text's own characters, not the seven of each escape that stores a
// control character: a log that a power cut filled with them costs no workbook.
struct LongTextCase {
    const char* name;
    std::string text;
    std::string stored; // the cell's text as the workbook holds it
    friend void PrintTo(const LongTextCase& c, std::ostream* os) { *os << c.name; }
};

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

class SaveWorkbookLongText : public ::testing::TestWithParam<LongTextCase> {};

TEST_P(SaveWorkbookLongText, IsWrittenWholeUpToTheCellsLimitOfItsOwnCharacters) {
    TempFolder folder;
    HeldTable table = statistics_table();
    table.jobs[0].set("Resolution", GetParam().text);
    save_workbook(table, run_of(2), folder.path());
    const std::string cell = cell_xml(sheet_xml(folder / "statistics.xlsx", "Jobs"), "J2");
    EXPECT_EQ(element(cell, "t"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SaveWorkbookLongText,
    ::testing::Values(
        LongTextCase{"FiveThousandControlCharacters", "Finished" + std::string(5000, '\x01'),
                     "Finished" + repeated("_x0001_", 5000)},
        LongTextCase{"EndingInControlCharactersJustBelowTheLimit",
                     std::string(32753, 'a') + std::string(7, '\x1F'),
                     std::string(32753, 'a') + repeated("_x001F_", 7)},
        LongTextCase{"ControlCharactersPastTheLimit", std::string(40000, '\x02'),
                     repeated("_x0002_", 32767)},
        // A NUL reaches the writer as its escape, which the writer counts whole: as many as fit.
        LongTextCase{"FiveThousandNulls", "Finished" + std::string(5000, '\0'),
                     "Finished" + repeated("_x0000_", (32767 - 8) / 7)}),
    testing::CaseName());

// A column whose every job has a plain number holds numbers; one with a single other value, or
// a number that a spreadsheet would show otherwise ("45.0"), stays text.
TEST(SaveWorkbook, ColumnsOfPlainNumbersHoldNumbers) {
    TempFolder folder;
    HeldTable table = statistics_table();
    const std::pair<const char*, const char*> columns[] = {
        {"Tray Temp", "45"}, {"Resolution", "20 um"}, {"Conductor Slice Thickness", "45.0"}};
    for (const auto& [field, first] : columns) {
        table.jobs[0].set(field, std::string(first));
        table.jobs[1].set(field, std::string("12.5"));
    }
    save_workbook(table, run_of(2), folder.path());

    const std::string jobs = sheet_xml(folder / "statistics.xlsx", "Jobs");
    // Tray Temp is column I, Resolution J, Conductor Slice Thickness G.
    EXPECT_EQ(element(cell_xml(jobs, "I2"), "v"), "45") << cell_xml(jobs, "I2");
    EXPECT_EQ(element(cell_xml(jobs, "I3"), "v"), "12.5") << cell_xml(jobs, "I3");
    EXPECT_EQ(element(cell_xml(jobs, "J3"), "t"), "12.5") << cell_xml(jobs, "J3");
    EXPECT_EQ(element(cell_xml(jobs, "G2"), "t"), "45.0") << cell_xml(jobs, "G2");
}

// A column of texts that look like numbers holds numbers only where the number reads as the
// text did: a leading zero, a sign or a blank that a number would lose keeps the column text.
struct NumberLikeCase {
    const char* name;
    std::string first;  // the first job's Tray Temp
    std::string second; // the second's
    bool numbers;       // whether the column holds numbers
    friend void PrintTo(const NumberLikeCase& c, std::ostream* os) { *os << c.name; }
};

class SaveWorkbookNumberLike : public ::testing::TestWithParam<NumberLikeCase> {};

TEST_P(SaveWorkbookNumberLike, StaysTextWhereANumberWouldChangeWhatItSays) {
    const NumberLikeCase& c = GetParam();
    TempFolder folder;
    HeldTable table = statistics_table();
    table.jobs[0].set("Tray Temp", c.first);
    table.jobs[1].set("Tray Temp", c.second);
    save_workbook(table, run_of(2), folder.path());
    const std::string jobs = sheet_xml(folder / "statistics.xlsx", "Jobs");
    // Tray Temp is column I.
    for (const auto& [reference, text] : {std::pair{"I2", c.first}, std::pair{"I3", c.second}}) {
        const std::string cell = cell_xml(jobs, reference);
        EXPECT_EQ(element(cell, c.numbers ? "v" : "t"), text) << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SaveWorkbookNumberLike,
                         ::testing::Values(NumberLikeCase{"ZeroAndAFraction", "0", "0.5", true},
                                           // Shown as written, "-5", as a number: no sign to lose.
                                           NumberLikeCase{"ANegativeNumber", "-5", "96", true},
                                           NumberLikeCase{"ALeadingZero", "0193", "96", false},
                                           NumberLikeCase{"APlusSign", "+1633", "96", false},
                                           NumberLikeCase{"ALeadingBlank", " 96", "96", false},
                                           NumberLikeCase{"ATrailingZero", "12.50", "96", false}),
                         testing::CaseName());

// The row of the Summary whose first cell reads `label`, as its number ("13"), or "".
std::string summary_row(const std::string& summary, const std::string& label) {
    const std::size_t text = summary.find("<t>" + label + "</t>");
    const std::size_t cell = summary.rfind("<c r=\"A", text);
    if (text == std::string::npos || cell == std::string::npos)
        return "";
    return summary.substr(cell + 7, summary.find('"', cell + 7) - cell - 7);
}

// Whether the cell's style aligns it to the right, as the workbook's styles say.
bool aligned_right(const std::string& workbook, const std::string& cell) {
    const std::size_t style = cell.find(" s=\"");
    if (style == std::string::npos)
        return false;
    const int index = std::atoi(cell.c_str() + style + 4);
    const std::string styles = read_zip_member(workbook, "xl/styles.xml");
    std::size_t at = styles.find("<xf ", styles.find("<cellXfs"));
    for (int i = 0; i < index && at != std::string::npos; ++i)
        at = styles.find("<xf ", at + 1);
    if (at == std::string::npos)
        return false;
    const std::string xf = styles.substr(at, styles.find("<xf ", at + 1) - at);
    return xf.find("<alignment horizontal=\"right\"/>") != std::string::npos;
}

struct EndsBeforeStartCase {
    const char* name;
    std::size_t backwards; // jobs that end before they start, each by `reversed` seconds
    Seconds reversed;
    std::string signed_time; // the total beside the file's text; "" for none
    std::string estimates;   // the note beside "Jobs with an estimate"
    std::string group;       // the note beside their status and their recipe
    friend void PrintTo(const EndsBeforeStartCase& c, std::ostream* os) { *os << c.name; }
};

class SummaryEndsBeforeStart : public ::testing::TestWithParam<EndsBeforeStartCase> {};

// Three jobs of 2:00:00, one for each way of missing from "Jobs with an estimate" but the last:
// an estimate, a text that is no duration, none; then the jobs that end before they start, a
// status and a recipe of their own. What the spreadsheet cannot hold as a time is said in cells
// of its own, beside the figures, which stay as they are.
TEST_P(SummaryEndsBeforeStart, SaysWhatTheFiguresLeaveOutInCellsOfTheirOwn) {
    const EndsBeforeStartCase& c = GetParam();
    HeldTable table;
    const auto add = [&](const char* name, const char* recipe, const char* status,
                         FieldValue estimate, Duration spent) {
        JobRecord job = create_job_record();
        job.set("File Name", std::string(name));
        job.set("Recipe", std::string(recipe));
        job.set("StartTime", testing::as_collected("StartTime", "2023-05-04__10-00-00"));
        job.set("Initial Time Estimation", std::move(estimate));
        job.set("Finish Status", std::string(status));
        job.set("Time spent", std::move(spent));
        table.jobs.push_back(std::move(job));
    };
    add("Antenna", "Fine pitch", "Finished", duration_value(3600), duration_value(4200));
    add("Coil", "Fine pitch", "Finished", std::string("5025"), duration_value(1200));
    add("Filter", "Fine pitch", "Finished", std::string(), duration_value(1800));
    for (std::size_t i = 0; i < c.backwards; ++i)
        add("Reversed", "Backwards", "Stopped", duration_value(3600), duration_value(c.reversed));
    const Seconds total = 7200 + static_cast<Seconds>(c.backwards) * c.reversed;
    table.totals.set("Time spent", duration_value(total));
    TempFolder folder;
    save_workbook(table, run_of(table.jobs.size()), folder.path());
    const std::string workbook = folder / "statistics.xlsx";
    const std::string summary = sheet_xml(workbook, "Summary");

    const std::string totals =
        summary_row(summary, "statistics.csv total, with " + std::to_string(c.backwards) +
                                 (c.backwards == 1 ? " job that ends before it starts"
                                                   : " jobs that end before they start"));
    ASSERT_FALSE(totals.empty()) << summary;
    const std::string file_total = cell_xml(summary, "B" + totals);
    if (total < 0) {
        EXPECT_EQ(element(file_total, "t"), duration_value(total).text) << file_total;
    } else {
        const auto days = number_of(element(file_total, "v"));
        ASSERT_TRUE(days) << file_total;
        EXPECT_NEAR(*days * 86400, static_cast<double>(total), 1e-6) << file_total;
    }
    const std::string signed_time = cell_xml(summary, "C" + totals);
    EXPECT_EQ(element(signed_time, "t"), c.signed_time) << signed_time;
    if (!c.signed_time.empty()) {
        EXPECT_TRUE(aligned_right(workbook, signed_time)) << signed_time;
        EXPECT_EQ(element(cell_xml(summary, "D" + totals), "t"), "the same total as a signed time");
    } else {
        EXPECT_EQ(cell_xml(summary, "D" + totals), "");
    }

    const std::string estimated = summary_row(summary, "Jobs with an estimate");
    EXPECT_EQ(element(cell_xml(summary, "B" + estimated), "v"), "1");
    EXPECT_EQ(element(cell_xml(summary, "C" + estimated), "t"), c.estimates);

    // The status table's columns run A to C, the recipe table's A to F.
    for (const auto& [group, time, note] :
         {std::tuple{"Stopped", "C", "D"}, std::tuple{"Backwards", "C", "G"}}) {
        const std::string row = summary_row(summary, group);
        ASSERT_FALSE(row.empty()) << group;
        EXPECT_EQ(element(cell_xml(summary, "B" + row), "v"), std::to_string(c.backwards));
        EXPECT_EQ(cell_xml(summary, time + row), "") << group;
        EXPECT_EQ(element(cell_xml(summary, note + row), "t"), c.group) << group;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SummaryEndsBeforeStart,
    ::testing::Values(
        // 2:00:00 less 3:46:28: "-1 day, 22:13:32" in statistics.csv.
        EndsBeforeStartCase{"OneJobBringsTheTotalBelowZero", 1, -13588, "-1:46:28",
                            "of 4 jobs: 1 has no estimate, 1 an estimate that is no duration, 1 "
                            "ends before it starts",
                            "ends before it starts"},
        EndsBeforeStartCase{"TwoJobsBringItBelowZero", 2, -13588, "-5:32:56",
                            "of 5 jobs: 1 has no estimate, 1 an estimate that is no duration, 2 "
                            "end before they start",
                            "all end before they start"},
        EndsBeforeStartCase{"OneJobLeavesItAboveZero", 1, -10, "",
                            "of 4 jobs: 1 has no estimate, 1 an estimate that is no duration, 1 "
                            "ends before it starts",
                            "ends before it starts"}),
    testing::CaseName());

// Every printed page says which sheet and which page of how many it is; the jobs print across
// the page at a legible scale, their names and the header row on every page; long tables repeat
// their header row.
TEST(SaveWorkbook, PrintedPagesSayWhatTheyAreAndTheJobsStayLegible) {
    TempFolder folder;
    save_workbook(statistics_table(), run_of(2), folder.path());
    const std::string workbook = folder / "statistics.xlsx";
    for (const std::string& sheet : sheet_names)
        EXPECT_EQ(element(sheet_xml(workbook, sheet), "oddFooter"),
                  "&amp;C&amp;A, page &amp;P of &amp;N")
            << sheet;
    const std::string jobs = sheet_xml(workbook, "Jobs");
    const std::size_t setup = jobs.find("<pageSetup");
    ASSERT_NE(setup, std::string::npos);
    const std::string page = jobs.substr(setup, jobs.find("/>", setup) - setup);
    EXPECT_NE(page.find("scale=\"75\""), std::string::npos) << page;
    EXPECT_NE(page.find("orientation=\"landscape\""), std::string::npos) << page;
    EXPECT_EQ(page.find("fitToWidth"), std::string::npos) << page;
    const std::string names = read_zip_member(workbook, "xl/workbook.xml");
    EXPECT_NE(names.find("Jobs!$A:$A,Jobs!$1:$1"), std::string::npos) << names;
    // The Summary's long table, by recipe, comes last and heads every page it runs on to; the
    // Timeline's week and month tables share their header row.
    const std::string summary = sheet_xml(workbook, "Summary");
    const std::size_t recipe = summary.rfind("<c r=\"A", summary.find("<t>Recipe</t>"));
    ASSERT_NE(recipe, std::string::npos);
    const std::string row = summary.substr(recipe + 7, summary.find('"', recipe + 7) - recipe - 7);
    EXPECT_NE(names.find(">Summary!$" + row + ":$" + row + "<"), std::string::npos)
        << row << ": " << names;
    EXPECT_NE(names.find(">Timeline!$1:$1<"), std::string::npos) << names;
}

// A statistics table of jobs by start ("2023-05-04__10-00-00") and time spent, and its totals.
HeldTable jobs_started(const std::vector<std::pair<std::string, std::string>>& jobs) {
    HeldTable table;
    for (const auto& [start, spent] : jobs) {
        JobRecord job = create_job_record();
        job.set("File Name", "Job " + std::to_string(table.jobs.size() + 1));
        job.set("Recipe", std::string("Standard"));
        job.set("StartTime", testing::as_collected("StartTime", start));
        job.set("Time spent", testing::as_collected("Time spent", spent));
        table.jobs.push_back(job);
    }
    return table;
}

// The cells of a chart's range "Summary!$C$5:$C$7" as the sheet holds them: a number's value,
// a text's text.
std::vector<std::string> range_cells(const std::string& workbook, const std::string& range) {
    char sheet[32] = {};
    char column = 0;
    unsigned first = 0;
    unsigned last = 0;
    EXPECT_EQ(std::sscanf(range.c_str(), "%31[^!]!$%c$%u:$%*c$%u", sheet, &column, &first, &last),
              4)
        << range;
    const std::string xml = sheet_xml(workbook, sheet);
    std::vector<std::string> cells;
    for (unsigned row = first; row <= last; ++row) {
        const std::string cell = cell_xml(xml, std::string(1, column) + std::to_string(row));
        cells.push_back(element(cell, "v").empty() ? element(cell, "t") : element(cell, "v"));
    }
    return cells;
}

// The range that a chart's first series takes its `part` from ("c:cat", "c:val").
std::string series_range(const std::string& chart, const std::string& part) {
    const std::size_t at = chart.find("<" + part + ">");
    return element(chart.substr(at, chart.find("</" + part + ">", at) - at), "c:f");
}

// The week chart plots each week's print hours, every week of the span in order, as the
// Timeline's week table has them.
TEST(SaveWorkbook, TheWeekChartPlotsTheHoursOfEachWeek) {
    TempFolder folder;
    save_workbook(jobs_started({{"2023-05-02__10-00-00", "1:30:00"},
                                {"2023-05-04__10-00-00", "1:00:00"},
                                {"2023-05-16__08-00-00", "4:15:00"}}),
                  run_of(3), folder.path());
    const std::string workbook = folder / "statistics.xlsx";
    const std::string chart = read_zip_member(workbook, "xl/charts/chart1.xml");
    EXPECT_NE(chart.find("Print hours per week"), std::string::npos);
    EXPECT_EQ(range_cells(workbook, series_range(chart, "c:val")),
              (std::vector<std::string>{"2.5", "0", "4.25"}));
    const std::vector<std::string> weeks = range_cells(workbook, series_range(chart, "c:cat"));
    EXPECT_EQ(weeks, (std::vector<std::string>{"2023-W18 (1 May)", "2023-W19 (8 May)",
                                               "2023-W20 (15 May)"}));
}

struct SpanCase {
    const char* name;
    std::string first_start;
    std::string last_start;
    const char* title;
    int label_every; // bars
    friend void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }
};

class TimeChartSpan : public ::testing::TestWithParam<SpanCase> {};

// Up to a year's 53 weeks, week by week; longer, month by month; the axis labels thinned to
// calendar steps (a quarter, a half year, a year) so that at most about forty stand.
TEST_P(TimeChartSpan, ChartsByWeekOrMonthWithLabelsAtCalendarSteps) {
    const SpanCase& c = GetParam();
    TempFolder folder;
    save_workbook(jobs_started({{c.first_start, "1:00:00"}, {c.last_start, "2:00:00"}}), run_of(2),
                  folder.path());
    const std::string chart = read_zip_member(folder / "statistics.xlsx", "xl/charts/chart1.xml");
    EXPECT_NE(chart.find(c.title), std::string::npos) << chart.substr(0, 400);
    const std::string skip = "<c:tickLblSkip val=\"" + std::to_string(c.label_every) + "\"/>";
    EXPECT_TRUE(c.label_every == 1 ? chart.find("<c:tickLblSkip") == std::string::npos ||
                                         chart.find(skip) != std::string::npos
                                   : chart.find(skip) != std::string::npos)
        << skip;
}

INSTANTIATE_TEST_SUITE_P(Spans, TimeChartSpan,
                         ::testing::Values(
                             // Forty labels stand: 2022-W01 to 2022-W39 and to 2022-W40 label
                             // every week; to 2022-W41, every second.
                             SpanCase{"ThirtyNineWeeksLabelEveryWeek", "2022-01-03__10-00-00",
                                      "2022-09-26__10-00-00", "Print hours per week", 1},
                             SpanCase{"FortyWeeksLabelEveryWeek", "2022-01-03__10-00-00",
                                      "2022-10-03__10-00-00", "Print hours per week", 1},
                             SpanCase{"FortyOneWeeksLabelEverySecond", "2022-01-03__10-00-00",
                                      "2022-10-10__10-00-00", "Print hours per week", 2},
                             // 2022-W01 to 2023-W01: 53 weeks.
                             SpanCase{"FiftyThreeWeeksByWeek", "2022-01-03__10-00-00",
                                      "2023-01-02__10-00-00", "Print hours per week", 2},
                             SpanCase{"FiftyFourWeeksByMonth", "2022-01-03__10-00-00",
                                      "2023-01-09__10-00-00", "Print hours per month", 1},
                             // 100 months: every quarter; 200 months: every half year.
                             SpanCase{"EightYearsByQuarter", "2015-01-05__10-00-00",
                                      "2023-04-03__10-00-00", "Print hours per month", 3},
                             SpanCase{"SixteenYearsByHalfYear", "2007-01-08__10-00-00",
                                      "2023-08-07__10-00-00", "Print hours per month", 6}),
                         testing::CaseName());

// The scatter chart: its line drawn after (over) the jobs, an axis that says which side ran
// over, and, for many jobs, small markers that let the line and each other show through.
TEST(SaveWorkbook, TheEstimateChartStaysReadableWithManyJobs) {
    for (const std::size_t jobs : {std::size_t{2}, std::size_t{600}}) {
        TempFolder folder;
        HeldTable table = statistics_table();
        const JobRecord first = table.jobs[0];
        while (table.jobs.size() < jobs)
            table.jobs.insert(table.jobs.begin(), first);
        save_workbook(table, run_of(jobs), folder.path());
        const std::string chart =
            read_zip_member(folder / "statistics.xlsx", "xl/charts/chart3.xml");
        ASSERT_NE(chart.find("<c:scatterChart>"), std::string::npos) << jobs;
        EXPECT_LT(chart.find("<c:v>Jobs</c:v>"), chart.find("<c:v>estimate = real time</c:v>"));
        EXPECT_NE(chart.find("above the line: ran over the estimate"), std::string::npos);
        const std::size_t marker = chart.find("<c:marker>");
        const std::string jobs_marker = chart.substr(marker, chart.find("</c:marker>") - marker);
        // The line runs from 0 to the top of both axes: two points.
        const std::size_t line = chart.find("<c:v>estimate = real time</c:v>");
        for (const char* axis : {"c:xVal", "c:yVal"}) {
            const std::vector<std::string> points =
                range_cells(folder / "statistics.xlsx", series_range(chart.substr(line), axis));
            EXPECT_EQ(points, (std::vector<std::string>{"0", "3"})) << axis;
        }
        if (jobs > 200) {
            EXPECT_NE(jobs_marker.find("<c:size val=\"3\"/>"), std::string::npos) << jobs_marker;
            EXPECT_NE(jobs_marker.find("<a:alpha val=\"40000\"/>"), std::string::npos)
                << jobs_marker;
        } else {
            EXPECT_NE(jobs_marker.find("<c:size val=\"7\"/>"), std::string::npos) << jobs_marker;
            EXPECT_EQ(jobs_marker.find("<a:alpha"), std::string::npos) << jobs_marker;
        }
    }
}

struct FolderCase {
    const char* name;
    std::string folder;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

class SaveWorkbookFolder : public ::testing::TestWithParam<FolderCase> {};

// The workbook library opens files by narrow names, which Windows reads in its code page.
TEST_P(SaveWorkbookFolder, IsWrittenWhateverItsName) {
    TempFolder root;
    const std::string folder = root.mkdir(GetParam().folder);
    save_workbook(statistics_table(), run_of(2), folder);
    EXPECT_EQ(list_folder(folder), std::vector<std::string>{"statistics.xlsx"});
    EXPECT_NE(read_zip_member(folder + "/statistics.xlsx", "xl/workbook.xml").find("Summary"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveWorkbookFolder,
    ::testing::Values(FolderCase{"Ascii", "output"},
                      FolderCase{"InTheWesternCodePage", "Gr\xC3\xB6\xC3\x9F"
                                                         "e"},
                      FolderCase{"BeyondTheWesternCodePage",
                                 "\xCE\x9C\xCE\xAD\xCE\xB3\xCE\xB5\xCE\xB8\xCE\xBF\xCF\x82"}),
    testing::CaseName());

#ifdef _WIN32
TEST(SaveWorkbook, AWorkbookHeldOpenByAnotherProgramFailsAndIsLeftAsItWas) {
    TempFolder folder;
    folder.write("statistics.xlsx", "the workbook a spreadsheet holds");
    const HANDLE held = CreateFileW(to_path(folder / "statistics.xlsx").c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW_MSG(save_workbook(statistics_table(), run_of(2), folder.path()),
                     std::runtime_error, "File already open, please close the file and try again");
    CloseHandle(held);
    EXPECT_EQ(read_file(folder / "statistics.xlsx"), "the workbook a spreadsheet holds");
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.xlsx"});
}
#endif

// The process's locale as a window program in Germany has it: numbers with decimal commas.
// Builds such a locale from the system's locale sources where it is not installed.
class DecimalCommaLocale {
  public:
    DecimalCommaLocale() {
#ifdef _WIN32
        active_ = std::setlocale(LC_ALL, "German_Germany.1252") != nullptr;
#else
        // localedef ends with status 1 after mere warnings; whether the locale works counts.
        error_ = "localedef: " + testing::run_program("localedef", {"-i", "de_DE", "-f", "UTF-8",
                                                                    locales_ / "de_DE.UTF-8"})
                                     .err;
        setenv("LOCPATH", locales_.path().c_str(), 1);
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
#endif
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, "C");
#ifndef _WIN32
        unsetenv("LOCPATH");
#endif
    }
    bool active() const {
        return active_ && std::string(localeconv()->decimal_point) == ",";
    }
    const std::string& error() const {
        return error_;
    }

  private:
    TempFolder locales_;
    bool active_ = false;
    std::string error_;
};

TEST(SaveWorkbook, NumbersKeepTheirDecimalPointUnderALocaleWithDecimalCommas) {
    TempFolder folder;
    {
        const DecimalCommaLocale german;
        ASSERT_TRUE(german.active()) << german.error();
        save_workbook(statistics_table(), run_of(2), folder.path());
    }
    const std::string workbook = folder / "statistics.xlsx";
    for (const std::string sheet : {"Summary", "Timeline", "Jobs", "Estimates"}) {
        const std::string xml = sheet_xml(workbook, sheet);
        int numbers = 0;
        for (std::size_t at = xml.find("<v>"); at != std::string::npos;
             at = xml.find("<v>", at + 1), ++numbers) {
            const std::string value = xml.substr(at + 3, xml.find("</v>", at) - at - 3);
            EXPECT_TRUE(number_of(value)) << "sheet " << sheet << ": '" << value << "'";
        }
        EXPECT_GT(numbers, 0) << "sheet " << sheet;
    }
    const std::string percentage = cell_xml(sheet_xml(workbook, "Jobs"), "N2");
    EXPECT_NEAR(number_of(element(percentage, "v")).value_or(0), 41.67, 1e-12) << percentage;
}

} // namespace
} // namespace logger
