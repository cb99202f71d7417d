/*
 * Checks the way from a job log on disk to a filled record: the job name taken from a file name,
 * the decoding and splitting of the file, and the rules by which its lines set fields.
 * read_job_log gives a JobLog, and fill_job_record walks it and sets fields of a record that
 * create_job_record made empty. The fill tests build their JobLog in memory with lines(), so only
 * the ReadJobLog tests touch the disk, each in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "collect/job_log_reading.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::TempFolder;

struct JobNameCase {
    const char* filename;
    const char* job_name;
    friend void PrintTo(const JobNameCase& c, std::ostream* os) { *os << c.filename; }
};

class JobName : public ::testing::TestWithParam<JobNameCase> {};

TEST_P(JobName, IsTheFirstMatchOfThePattern) {
    EXPECT_EQ(get_job_name(GetParam().filename), GetParam().job_name);
}

// A name is a run of ASCII letters, plus a second run if only underscores, then blanks, lie
// between. "A__ B" is taken whole, but "A _B" has them the other way round and stops at "A", and
// the digit in "Coil 2 top" leaves "Coil". A third run is dropped. Whatever stands before the
// first letter is skipped and the extension counts as text, so "123.log" gives "log".
INSTANTIATE_TEST_SUITE_P(
    FileNames, JobName,
    ::testing::Values(JobNameCase{"Board_test_2023-05-01__10-20-30.log", "Board_test"},
                      JobNameCase{"ABC_DEF_GHI.log", "ABC_DEF"},
                      JobNameCase{"My job.log", "My job"}, JobNameCase{"Coil 2 top.log", "Coil"},
                      JobNameCase{"A__ B.log", "A__ B"}, JobNameCase{"PJ1_abc.log", "PJ"},
                      JobNameCase{"x.log", "x"}, JobNameCase{"123.log", "log"},
                      JobNameCase{"2023-05-01__10-20-30_Filter_A.log", "Filter_A"},
                      JobNameCase{"A _B.log", "A"}, JobNameCase{"Größe_x.log", "Gr"}));

// Runs of letters far longer than any file name (found by fuzzing: a backtracking regex engine
// ran out of stack on some ten thousand letters).
struct LongNameCase {
    const char* name;
    std::string filename;
    std::string job_name;
    friend void PrintTo(const LongNameCase& c, std::ostream* os) { *os << c.name; }
};

class LongJobName : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(LongJobName, IsReadWithoutRunningOutOfStack) {
    EXPECT_EQ(get_job_name(GetParam().filename), GetParam().job_name);
}

const std::string many_letters(200000, 'j');

// In the last case 200000 underscores lead only to a digit, so there is no second run and the name
// is "Ab" without them.
INSTANTIATE_TEST_SUITE_P(
    FileNames, LongJobName,
    ::testing::Values(LongNameCase{"OneRun", "2023_" + many_letters + "_1.log", many_letters},
                      LongNameCase{"TwoRuns", many_letters + "__ " + many_letters + " x.log",
                                   many_letters + "__ " + many_letters},
                      LongNameCase{"ManyBlanks", "A" + std::string(200000, ' ') + "B.log",
                                   "A" + std::string(200000, ' ') + "B"},
                      LongNameCase{"UnderscoresWithoutASecondRun",
                                   "Ab" + std::string(200000, '_') + "1.log", "Ab"}));

// The input must have no extension: with ".log" the letters of the extension would be the job
// name.
TEST(JobNameFailure, ANameWithoutLettersIsRejected) {
    EXPECT_THROW_MSG(
        get_job_name("2023-05-01 10-20-30"), std::invalid_argument,
        "no job name in the file name '2023-05-01 10-20-30': it holds no ASCII letter");
}

TEST(JobRecordShape, HasTheSixteenFieldsInOrderAllEmpty) {
    const JobRecord record = create_job_record();
    ASSERT_EQ(record.fields().size(), interested.size());
    for (std::size_t i = 0; i < interested.size(); ++i) {
        EXPECT_EQ(record.fields()[i].first, interested[i]);
        // Compares the value itself and not text(), which gives "" for a field that does not exist
        // as well.
        EXPECT_EQ(record.fields()[i].second, FieldValue(std::string()));
    }
}

TEST(JobRecordShape, TwoRecordsAreIndependent) {
    JobRecord first = create_job_record();
    const JobRecord second = create_job_record();
    first.set("Recipe", std::string("Fine pitch"));
    EXPECT_EQ(first.text("Recipe"), "Fine pitch");
    EXPECT_EQ(second.text("Recipe"), "");
}

TEST(JobRecordShape, SettingAFieldKeepsItsPlaceAndTextFormsANumber) {
    JobRecord record = create_job_record();
    record.set("Percentage", 16.669999999999998);
    EXPECT_EQ(record.fields()[13].first, "Percentage");
    EXPECT_EQ(record.text("Percentage"), "16.669999999999998");
    EXPECT_EQ(record.text("No such field"), "");
}

TEST(NumberText, IsTheShortestRoundTripWithAPointForWholeNumbers) {
    EXPECT_EQ(number_text(75.0), "75.0");
    EXPECT_EQ(number_text(0.0), "0.0");
    EXPECT_EQ(number_text(41.67), "41.67");
    EXPECT_EQ(number_text(0.3333 * 100), "33.33");
    EXPECT_EQ(number_text(-2.0), "-2.0");
    EXPECT_EQ(number_text(1e16), "1e+16");
}

// A job log of these lines, each with its line feed but the last, as read_job_log gives it.
JobLog lines(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& line : texts)
        text += line;
    return JobLog(std::move(text));
}

// Two rules meet here. A key equal to a field name fills only an empty field, so the second
// StartTime and the "Antenna" of the log change nothing. A longer key that contains a field name
// overwrites, so "Job End Time" replaces 12-25-37 by 13-00-00. "Operator" is no field, and
// comparing whole records shows that nothing else was touched.
TEST(FillJobRecord, WorkedExample) {
    JobRecord record = create_job_record();
    record.set("File Name", std::string("Antenna Test"));
    fill_job_record(
        record,
        lines({"---------- Job info ----------\n", "StartTime:\t2023-05-04__10-20-30\n",
               "End Time:\t2023-05-04__12-25-37   \n", "\n", "Total Slices:\t480\n",
               "StartTime:\t2023-05-05__00-00-00\n", "Job End Time:\t2023-05-04__13-00-00\n",
               "Tray Temp:\t\n", "Operator:\tAnna\n", "File Name:\tAntenna\n"}));
    JobRecord expected = create_job_record();
    expected.set("File Name", std::string("Antenna Test"));
    expected.set("StartTime", std::string("2023-05-04__10-20-30"));
    expected.set("End Time", std::string("2023-05-04__13-00-00"));
    expected.set("Total Slices", std::string("480"));
    EXPECT_EQ(record, expected);
}

struct FillCase {
    const char* name;
    std::vector<std::string> lines;
    const char* field;
    const char* value;
    friend void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }
};

class FillRule : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillRule, SetsTheField) {
    JobRecord record = create_job_record();
    // A value from before the fill, which the two Recipe cases need: the exact key must leave it,
    // the longer key "Recipe Name" must replace it.
    record.set("Recipe", std::string("from the archive"));
    fill_job_record(record, lines(GetParam().lines));
    EXPECT_EQ(record.text(GetParam().field), GetParam().value);
}

// Each row checks one field, so a line that sets two, such as "Tray Temp Resolution", takes two
// rows. Only the end of a value is trimmed: the two leading blanks of "  45" stay, and so does a
// closing no-break space. A run of dashes makes a line a separator even after a value.
INSTANTIATE_TEST_SUITE_P(
    Lines, FillRule,
    ::testing::Values(
        FillCase{"CrLfIsTrimmed", {"Resolution:\t20 um\r\n"}, "Resolution", "20 um"},
        FillCase{"LeadingBlanksStay", {"Tray Temp:\t  45\n"}, "Tray Temp", "  45"},
        FillCase{"TrailingTabsAndFormFeedsGo", {"Tray Temp:\t45 \t\f\v\n"}, "Tray Temp", "45"},
        FillCase{
            "TrailingNoBreakSpaceStays", {"Tray Temp:\t45\xC2\xA0\n"}, "Tray Temp", "45\xC2\xA0"},
        FillCase{"SeparatorLineFillsNothing", {"----- Tray Temp:\t45 -----\n"}, "Tray Temp", ""},
        FillCase{
            "DashesAfterTheValueMakeASeparatorLine", {"Tray Temp:\t45 -----\n"}, "Tray Temp", ""},
        FillCase{"LastLineWithoutLineEnd", {"Finish Status:\tDone"}, "Finish Status", "Done"},
        FillCase{"EmptyValueIsReplacedByALaterOne",
                 {"Finish Status:\t\n", "Finish Status:\tAborted\n"},
                 "Finish Status",
                 "Aborted"},
        FillCase{"FirstNonEmptyValueWins",
                 {"Finish Status:\tDone\n", "Finish Status:\tAborted\n"},
                 "Finish Status",
                 "Done"},
        FillCase{"LongerKeysOverwriteTheLastWins",
                 {"Finish Status Code:\t3\n", "Finish Status Text:\tfailed\n"},
                 "Finish Status",
                 "failed"},
        FillCase{
            "ExactKeyKeepsAValueSetBefore", {"Recipe:\tother\n"}, "Recipe", "from the archive"},
        FillCase{
            "LongerKeyOverwritesAValueSetBefore", {"Recipe Name:\tother\n"}, "Recipe", "other"},
        FillCase{
            "KeyWithTwoFieldNamesSetsBoth_First", {"Tray Temp Resolution:\t7\n"}, "Tray Temp", "7"},
        FillCase{"KeyWithTwoFieldNamesSetsBoth_Second",
                 {"Tray Temp Resolution:\t7\n"},
                 "Resolution",
                 "7"},
        FillCase{"KeysAreCaseSensitive", {"starttime:\t2023-05-04__10-20-30\n"}, "StartTime", ""},
        FillCase{"NoFieldLineLeavesFieldsEmpty", {"\n", "-----\n"}, "VandrelPC", ""}),
    testing::CaseName());

struct MalformedCase {
    const char* name;
    std::vector<std::string> lines;
    const char* message;
    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

// The fill works on the record in place and undoes nothing on a throw: the line before the bad one
// has set its field, and the line after it is never reached.
TEST_P(Malformed, EndsTheFillAtThatLineKeepingEarlierFields) {
    JobRecord record = create_job_record();
    EXPECT_THROW_MSG(fill_job_record(record, lines(GetParam().lines)), std::invalid_argument,
                     GetParam().message);
    EXPECT_EQ(record.text("VandrelPC"), "PC-7");
    EXPECT_EQ(record.text("Tray Temp"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Malformed,
    ::testing::Values(MalformedCase{"BlanksOnly",
                                    {"VandrelPC:\tPC-7\n", "   \n", "Tray Temp:\t45\n"},
                                    "malformed line 2: '   '"},
                      MalformedCase{"ColonAndBlank",
                                    {"VandrelPC:\tPC-7\n", "Note: none\n", "Tray Temp:\t45\n"},
                                    "malformed line 2: 'Note: none'"},
                      MalformedCase{
                          "TwoSeparators",
                          {"VandrelPC:\tPC-7\n", "\n", "Remark:\tsee:\there\n", "Tray Temp:\t45\n"},
                          "malformed line 3: 'Remark:\tsee:\there'"}),
    testing::CaseName());

TEST(ReadJobLog, SplitsAtEveryKindOfLineEndKeepingALineFeed) {
    TempFolder folder;
    folder.write("job.log", "a:\t1\r\nb:\t2\rc:\t3\n\nd:\t4");
    EXPECT_EQ(read_job_log(folder.path(), "job.log"),
              lines({"a:\t1\n", "b:\t2\n", "c:\t3\n", "\n", "d:\t4"}));
}

TEST(ReadJobLog, EmptyFileHasNoLines) {
    TempFolder folder;
    folder.write("job.log", "");
    EXPECT_TRUE(read_job_log(folder.path(), "job.log").empty());
}

TEST(ReadJobLog, ReadsUtf8AndWindows1252) {
    TempFolder folder;
    folder.write("utf8.log", "Tray Temp:\t45 \xC2\xB0"
                             "C\n");
    // A lone B0 is not valid UTF-8, so it is read as the Windows-1252 degree sign and comes out as
    // C2 B0, the same text as the other file gives.
    folder.write("cp1252.log", "Tray Temp:\t45 \xB0"
                               "C\n");
    EXPECT_EQ(read_job_log(folder.path(), "utf8.log"), lines({"Tray Temp:\t45 \xC2\xB0"
                                                              "C\n"}));
    EXPECT_EQ(read_job_log(folder.path(), "cp1252.log"), lines({"Tray Temp:\t45 \xC2\xB0"
                                                                "C\n"}));
}

// Gives the code of the failure, or an empty code, which tests as false, if the read succeeds. An
// exception of another type passes through and fails the test.
std::error_code read_failure(const std::string& folder, const std::string& name) {
    try {
        read_job_log(folder, name);
    } catch (const std::filesystem::filesystem_error& e) {
        return e.code();
    }
    return {};
}

TEST(ReadJobLog, AMissingFileFailsApartFromOtherFailures) {
    TempFolder folder;
    folder.mkdir("old.logs");
    EXPECT_EQ(read_failure(folder.path(), "gone.log"), std::errc::no_such_file_or_directory);
    // A folder exists but cannot be read as a file. Which code that gives depends on the system,
    // so the test asks only for some failure other than a missing file.
    const std::error_code folder_failure = read_failure(folder.path(), "old.logs");
    EXPECT_TRUE(folder_failure);
    EXPECT_NE(folder_failure, std::errc::no_such_file_or_directory);
}

} // namespace
} // namespace logger
