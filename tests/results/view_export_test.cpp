// The jobs a view shows, exported: the CSV file read back cell by cell, the workbook against the
// run's own, and the paths an export refuses. The workbook's Summary as a spreadsheet program
// reads it is checked by view_export_readback_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/file_system.h"
#include "collect/collection_run.h"
#include "results/job_filter.h"
#include "results/statistics_file.h"
#include "results/view_export.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/job_fixture.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;
using testing::tree;

using Row = std::vector<std::string>;

// CSV text as its rows of unquoted cells; every line ends with CR LF.
std::vector<Row> parse_csv(const std::string& text) {
    // The state lasts across characters: cell grows until a separator moves it into row, and row
    // grows until CR LF moves it into rows. While quoted is true, a comma or line break is
    // ordinary cell text.
    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, so "a""b" gives a"b; the extra ++i
            // steps over the second. The length check lets a quote that ends the text count as the
            // closing one.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            // A moved-from string is left in an unspecified state, so it is cleared before the
            // next cell is gathered; the same holds for row below.
            cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Steps over the LF. A CR or LF standing alone outside quotes falls to the last branch
            // and stays in the cell.
            ++i;
            row.push_back(std::move(cell));
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            cell += c;
        }
    }
    // A finished line leaves both empty, so anything left here is text after the last CR LF. It
    // fails the test but is not added to the rows returned.
    EXPECT_TRUE(row.empty() && cell.empty()) << "the last line does not end with CR LF";
    return rows;
}

// A run over five jobs, three of the recipe "Fine pitch" (one ending half an hour before it
// starts), and what it wrote.
class ExportedRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // Alpha, Charlie and Echo name no recipe and so get the fixture's default, which is the
        // one fine_pitch selects; Delta's recipe is explicitly empty and does not match it.
        for (const Job& job :
             {Job{.name = "Alpha", .status = "Aborted"},
              Job{.name = "Bravo", .end = "2023-05-04__12-30-00", .recipe = "Coarse"},
              Job{.name = "Charlie",
              .start = "2023-06-01__08-00-00",
              .end = "2023-06-01__10-15-00"},
              Job{.name = "Delta", .recipe = ""},
              Job{.name = "Echo", .start = "2023-06-02__12-00-00", .end = "2023-06-02__11-30-00"}})
            testing::write_job(root, job);
        root.mkdir("TE");
        RecordingPanel panel;
        // Fills records and writes the run's own files to output, which the byte-for-byte test
        // later compares with. The exports need both records and run.
        run = logic({root / "PrintLogs", root / "TE", output}, records, panel);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on five
        // records.
        ASSERT_EQ(records.size(), 5u);
    }

    // Gives positions in records, not the records themselves; they hold only as long as records is
    // unchanged. The index is built anew on each call.
    std::vector<std::size_t> rows(const JobFilter& filter) const {
        return JobIndex(records).matching(filter);
    }

    // Must stay declared before output, whose initialiser uses it: members are initialised in the
    // order of declaration.
    TempFolder root;
    std::string output = root / "output";
    RecordList records;
    RunResults run;
    const JobFilter fine_pitch{.recipe = RecipeChoice{"Fine pitch"}};
};

TEST_F(ExportedRun, CsvHoldsTheShownJobsCellByCellAndTheirTotal) {
    const std::vector<std::size_t> shown = rows(fine_pitch);
    ASSERT_EQ(shown.size(), 3u);
    const std::string path = root / "exports/fine pitch.csv";
    // The export does not create a missing parent folder, so the test makes it first.
    std::filesystem::create_directories(root / "exports");
    EXPECT_EQ(export_view(records, shown, fine_pitch, run, path, output), 3u);

    const std::vector<Row> lines = parse_csv(read_file(path));
    // One header line, three jobs and one totals line make 5. The check is fatal because the lines
    // are indexed below.
    ASSERT_EQ(lines.size(), 1 + shown.size() + 1);
    const Row& header = lines.front();
    // The expected columns come from all the run's records, not just the three shown, so filtering
    // must not drop a column.
    EXPECT_EQ(header, statistics_columns({records, create_job_record()}));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(lines[1 + i].size(), header.size()) << "row " << i;
        for (std::size_t c = 0; c < header.size(); ++c)
            EXPECT_EQ(lines[1 + i][c], records[shown[i]].text(header[c]))
                << "row " << i << ", " << header[c];
    }
    // The run's order is its listing's.
    std::multiset<std::string> names;
    for (std::size_t i = 1; i <= shown.size(); ++i)
        names.insert(lines[i][0]);
    EXPECT_EQ(names, (std::multiset<std::string>{"Alpha", "Charlie", "Echo"}));
    // 1:00:00 + 2:15:00 - 0:30:00; every other cell of the totals row empty.
    const Row& totals = lines.back();
    for (std::size_t c = 0; c < header.size(); ++c)
        EXPECT_EQ(totals[c], header[c] == "Time spent" ? "2:45:00" : "") << header[c];
}

TEST_F(ExportedRun, AllJobsGiveTheRunsOwnFilesByteForByte) {
    const std::vector<std::size_t> all = rows(JobFilter{});
    // An empty filter must let every job through, Delta with its empty recipe included; otherwise
    // the files could not match.
    ASSERT_EQ(all.size(), records.size());
    for (const char* name : {"all.csv", "all.xlsx"}) {
        const std::string path = root / name;
        export_view(records, all, JobFilter{}, run, path, output);
        const std::string own = std::filesystem::path(name).extension() == ".csv"
                                    ? "statistics.csv"
                                    : "statistics.xlsx";
        // Compared inside EXPECT_TRUE, so a mismatch reports the name and does not print two whole
        // files.
        EXPECT_TRUE(read_file(path) == read_file(output + "/" + own)) << name;
    }
}

TEST_F(ExportedRun, WorkbookOfAFilteredViewDiffersFromTheRunsOwn) {
    const std::string path = root / "view.XLSX";
    // The upper-case ending is accepted as a workbook, and the return value is the number of jobs
    // exported, not of lines.
    EXPECT_EQ(export_view(records, rows(fine_pitch), fine_pitch, run, path, output), 3u);
    EXPECT_NE(read_file(path), read_file(output + "/statistics.xlsx"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

struct RefusedCase {
    const char* name;
    std::string path;    // under the root
    std::string message; // "{root}" for the root
};

// ExportedRun already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedExport : public ExportedRun, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedExport, SaysWhyAndWritesNothing) {
    const RefusedCase& c = GetParam();
    // Listing everything under the root before and after also catches a stray temporary file or a
    // newly made folder.
    const auto before = tree(root.path());
    // The output folder is passed with a trailing slash here, which is why the expected messages
    // quote it as "{root}/output/".
    EXPECT_THROW_MSG(
        export_view(records, rows(fine_pitch), fine_pitch, run, root / c.path, output + "/"),
        std::invalid_argument, testing::at_root(c.message, root));
    EXPECT_EQ(tree(root.path()), before);
}

// The first three paths lie outside the output folder, so only their endings can refuse them;
// ".csv.bak" ends in .bak. The last two have accepted endings and are refused for their place
// alone, with ".." resolved for the check but quoted as given.
INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedExport,
    ::testing::Values(
        RefusedCase{"Text", "jobs.txt",
                    "cannot export to '{root}/jobs.txt': the file name must end in .csv (a CSV "
                    "file) or .xlsx (a workbook)"},
        RefusedCase{"OldWorkbook", "jobs.xls",
                    "cannot export to '{root}/jobs.xls': the file name must end in .csv (a CSV "
                    "file) or .xlsx (a workbook)"},
        RefusedCase{"NoName", "exports/.csv.bak",
                    "cannot export to '{root}/exports/.csv.bak': the file name must end in .csv "
                    "(a CSV file) or .xlsx (a workbook)"},
        RefusedCase{"InOutput", "output/jobs.csv",
                    "cannot export to '{root}/output/jobs.csv': it lies in the output folder "
                    "'{root}/output/', and each run empties that folder"},
        RefusedCase{"InOutputByDots", "exports/../output/recipes/jobs.xlsx",
                    "cannot export to '{root}/exports/../output/recipes/jobs.xlsx': it lies in "
                    "the output folder '{root}/output/', and each run empties that folder"}),
    testing::CaseName());

// What counts is the text after the last dot of the file name: a dot in a folder name does not
// matter, "csvx" is not "csv", and "jobs_csv" has no dot at all.
TEST(ExportForm, TakesTheEndingInAnyCase) {
    EXPECT_EQ(export_form("jobs.csv"), ExportForm::csv);
    EXPECT_EQ(export_form("C:/x/Jobs.CsV"), ExportForm::csv);
    EXPECT_EQ(export_form("jobs.XLSX"), ExportForm::workbook);
    EXPECT_EQ(export_form("/a.b/jobs.xlsx"), ExportForm::workbook);
    EXPECT_THROW(export_form("jobs.csvx"), std::invalid_argument);
    EXPECT_THROW(export_form("jobs_csv"), std::invalid_argument);
}

#ifdef _WIN32
// A spreadsheet program holds the chosen file open and shares it with nobody: the export names
// the file and the hold, and leaves the file as it was.
TEST_F(ExportedRun, ATargetHeldOpenByAnotherProgramIsNamedAndLeftAsItWas) {
    for (const char* name : {"held.csv", "held.xlsx"}) {
        const std::string target = root.write(name, "the file a spreadsheet holds");
        // A share mode of 0 makes every other attempt to open the file fail until the handle is
        // closed.
        const HANDLE held = CreateFileW(to_path(target).c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_THROW_MSG(export_view(records, rows(fine_pitch), fine_pitch, run, target, output),
                         std::filesystem::filesystem_error,
                         "cannot write '" + target +
                             "': File already open, please close the file and try again");
        // Closed before the file is read back, since the test's own read would be refused too. The
        // check above is non-fatal, so this line is reached even when it fails.
        CloseHandle(held);
        EXPECT_EQ(testing::read_file(target), "the file a spreadsheet holds") << name;
    }
}
#endif

TEST_F(ExportedRun, ATargetThatCannotBeWrittenIsNamed) {
    // A folder bearing the target's name lets the workbook be prepared but not put in place.
    root.mkdir("taken.xlsx");
    EXPECT_THROW_MSG(
        export_view(records, rows(fine_pitch), fine_pitch, run, root / "missing/jobs.csv", output),
        std::filesystem::filesystem_error,
        "cannot write '" + (root / "missing/jobs.csv") + "': No such file or directory");
    // The system's reason differs ("Is a directory", Windows' "Access denied"); the file is named.
    try {
        export_view(records, rows(fine_pitch), fine_pitch, run, root / "taken.xlsx", output);
        // Reached only if the export did not throw.
        ADD_FAILURE() << "a folder in the target's place was replaced";
    } catch (const std::filesystem::filesystem_error& e) {
        const std::string named = "cannot replace '" + (root / "taken.xlsx") + "': ";
        EXPECT_TRUE(std::string(e.what()).starts_with(named)) << e.what();
        // The message must go on after the prefix, so some reason from the system is given,
        // whatever its wording.
        EXPECT_GT(std::string(e.what()).size(), named.size()) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(root / "taken.xlsx"));
    // A failed replacement must clean up its temporary file and leave the folder as it was; the
    // failed CSV export must not have made its parent folder.
    EXPECT_FALSE(std::filesystem::exists(root / "taken.xlsx.tmp"));
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
}

TEST(ExportFileName, SaysWhichDaysTheJobsAreOf) {
    const auto days = [](const char* from, const char* to) {
        // The period ends a day of 86400 seconds after the start of the last day named, so a
        // single day such as 2026-12-24 still spans 24 hours.
        return Period{*day_from_text(from), *day_from_text(to) + 86400};
    };
    // A span of exactly one calendar month is shortened to the month, including a February of 29
    // days. One day less, or a start one day earlier, gives both dates, and a single day is named
    // once.
    const struct {
        std::optional<Period> period;
        const char* name;
    } cases[] = {
        {std::nullopt, "print jobs.csv"},
        {days("2026-12-01", "2026-12-31"), "print jobs 2026-12.csv"},
        {days("2024-02-01", "2024-02-29"), "print jobs 2024-02.csv"},
        {days("2026-12-01", "2026-12-30"), "print jobs 2026-12-01 to 2026-12-30.csv"},
        {days("2026-11-30", "2026-12-31"), "print jobs 2026-11-30 to 2026-12-31.csv"},
        {days("2026-12-24", "2026-12-24"), "print jobs 2026-12-24.csv"},
    };
    // Each filter also has a status, which must leave the name unchanged: only the period shows in
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(export_file_name({.period = c.period, .status = "Aborted"}), c.name) << c.name;
}

TEST(ExportTitle, NamesTheFilterOnlyWhereItNarrows) {
    // A summary of no jobs gives a plain title to build on, so the test sees just what the filter
    // adds.
    const WorkbookSummary none = summarise_jobs(RecordList{}, {}, 0, 0, std::nullopt);
    const std::string plain = summary_title(none, std::nullopt);
    EXPECT_EQ(export_title(none, JobFilter{}, std::nullopt), plain);
    // Two conditions at once show how they are joined: after the dash, separated by a semicolon,
    // with the search text in quotes.
    const JobFilter aborted{.status = "Aborted", .search = "bank"};
    EXPECT_EQ(export_title(none, aborted, std::nullopt),
              plain + " \u2014 status Aborted; search \"bank\"");
}

} // namespace
} // namespace logger
