/*
 * Checks how a statistics table becomes CSV text and how that text reaches the disk. The first
 * tests compare whole CSV strings, so column order, empty cells and CRLF line ends all count; a
 * parameterised test then covers the quoting of single cells. The last ones save into a temporary
 * folder and look at both the file's bytes and the folder's listing, so a stray file beside the
 * result fails them too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/file_system.h"
#include "results/statistics_file.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::read_file;
using testing::TempFolder;

// Fields are set in the order listed, which matters here because the header follows the order in
// which fields first occur.
JobRecord record(std::initializer_list<std::pair<const char*, FieldValue>> fields) {
    JobRecord result;
    for (const auto& [name, value] : fields)
        result.set(name, value);
    return result;
}

TEST(StatisticsCsv, HeaderIsEveryFieldInOrderOfFirstOccurrenceWithEmptyCellsForTheRest) {
    const std::vector<JobRecord> jobs = {
        record({{"File Name", std::string("Demo")}, {"Percentage", 75.0}}),
        record({{"Recipe", std::string("Fine")}, {"File Name", std::string("Coil")}}),
    };
    // The first job brings File Name and Percentage, the second adds only Recipe, and the totals
    // record, written as the last row, adds Time spent. That makes four columns, so every row has
    // three commas.
    EXPECT_EQ(statistics_csv({jobs, record({{"Time spent", std::string("3:30:00")}})}),
              "File Name,Percentage,Recipe,Time spent\r\n"
              "Demo,75.0,,\r\n"
              "Coil,,Fine,\r\n"
              ",,,3:30:00\r\n");
}

TEST(StatisticsCsv, AJobRecordKeepsItsSixteenColumnsAndPercentageText) {
    JobRecord job = create_job_record();
    job.set("File Name", std::string("Antenna Test"));
    job.set("Percentage", 16.669999999999998);
    const std::string csv = statistics_csv({{&job, 1}, create_job_record()});
    // Percentage is the 14th of 16 columns: 13 commas stand before its value and two after it. The
    // untouched totals record still gives a full row of 15 commas.
    EXPECT_EQ(csv, "File Name,Recipe,VandrelPC,Initial Time Estimation,StartTime,End Time,"
                   "Conductor Slice Thickness,Insulator Slice Thickness,Tray Temp,Resolution,"
                   "Insulator Slices,Conductor Slices,Total Slices,Percentage,Finish Status,"
                   "Time spent\r\n"
                   "Antenna Test,,,,,,,,,,,,,16.669999999999998,,\r\n"
                   ",,,,,,,,,,,,,,,\r\n");
}

struct CellCase {
    const char* name;
    std::string text;
    std::string cell;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's bytes.
    friend void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
};

class CsvCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(CsvCell, IsQuotedOnlyWhenItMustBe) {
    EXPECT_EQ(csv_cell(GetParam().text), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CsvCell,
    ::testing::Values(CellCase{"Plain", "Fine pitch", "Fine pitch"}, CellCase{"Empty", "", ""},
                      CellCase{"Comma", "20,5 um", "\"20,5 um\""},
                      CellCase{"Quote", "the \"big\" one", "\"the \"\"big\"\" one\""},
                      CellCase{"LineFeed", "a\nb", "\"a\nb\""},
                      CellCase{"CarriageReturn", "a\rb", "\"a\rb\""},
                      CellCase{"LeadingBlanksStay", "  45", "  45"},
                      CellCase{"NonAscii",
                               "Gr\xC3\xB6\xC3\x9F"
                               "e",
                               "Gr\xC3\xB6\xC3\x9F"
                               "e"}),
    testing::CaseName());

TEST(SaveFile, WritesTheSameFileWithOrWithoutAClosingSlashAndReplacesAnOldOne) {
    TempFolder folder;
    // The old text has 50 bytes and the new one 21, so writing over it without truncating would
    // leave a tail behind.
    folder.write("statistics.csv", "an old file that is much longer than the new one\r\n");
    // A table without jobs: the totals row alone.
    const StatisticsTable table{{}, record({{"Time spent", std::string("0:00:00")}})};
    for (const std::string& target : {folder.path(), folder.path() + "/"}) {
        save_file(table, target);
        EXPECT_EQ(read_file(folder / "statistics.csv"), "Time spent\r\n0:00:00\r\n");
        EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.csv"});
    }
}

TEST(SaveFile, AMissingFolderFailsNamingTheFileAndWritesNothing) {
    TempFolder folder;
    EXPECT_THROW_THAT(save_file({}, folder / "missing"), std::filesystem::filesystem_error,
                      [&](const auto& e) {
                          EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
                          EXPECT_EQ(to_utf8(e.path1()), folder / "missing/statistics.csv");
                      });
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{});
}

#ifdef _WIN32
TEST(SaveFile, AFileHeldOpenByAnotherProgramFailsAndIsLeftAsItWas) {
    TempFolder folder;
    folder.write("statistics.csv", "the file a spreadsheet holds");
    // A spreadsheet program holds the file open and shares it with nobody.
    const HANDLE held = CreateFileW(to_path(folder / "statistics.csv").c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without a valid handle nothing would block the save, and the checks below would prove
    // nothing.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW_MSG(save_file({}, folder.path()), std::runtime_error,
                     "File already open, please close the file and try again");
    // The handle shares nothing, so it has to be closed before read_file can open the file.
    CloseHandle(held);
    EXPECT_EQ(read_file(folder / "statistics.csv"), "the file a spreadsheet holds");
    EXPECT_EQ(list_folder(folder.path()), std::vector<std::string>{"statistics.csv"});
}
#endif

} // namespace
} // namespace logger
