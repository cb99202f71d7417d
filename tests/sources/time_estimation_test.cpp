/*
 * Checks time_estimation_calc, which takes the date-and-time stamps of a log's first and last line
 * and gives the time between them as seconds and as text. Most tests pass a log's content to
 * estimate(), which writes it to a temporary folder, runs the calculation and hands back the text.
 * The failing cases tell apart too few lines, stamps that are absent or impossible, and files that
 * are missing or cannot be read. The last tests place the two lines in large logs, under short
 * reads, and around common buffer sizes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <system_error>

#include "sources/time_estimation.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

#ifndef _WIN32
#include "support/short_reads.h"
#endif

namespace logger {
namespace {

using testing::TempFolder;

// time_estimation_calc over a log holding `content`: the text, which must be its seconds' text.
std::string estimate(const std::string& content) {
    // A new folder for each call, so two estimates within one test cannot see each other's log.
    TempFolder te;
    te.write("Antenna Test PrintSeq.log", content);
    const Duration estimated = time_estimation_calc(te.path(), "Antenna Test PrintSeq.log");
    // Ties the two halves of the result together here, so the callers need to compare the text
    // alone.
    EXPECT_EQ(estimated.text, duration_text(estimated.seconds));
    return estimated.text;
}

struct SpanCase {
    const char* name;
    const char* start;
    const char* end;
    const char* result;
    friend void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }
};

class EstimationSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(EstimationSpan, IsEndMinusStartAsDurationText) {
    const SpanCase& c = GetParam();
    // The start stamp has text on both sides and the middle line has no stamp at all.
    EXPECT_EQ(estimate(std::string("Start ") + c.start + " slice 1\nslice 2\nEnd " + c.end + "\n"),
              c.result);
}

// Days are rounded down and the clock part is never negative. An end ten seconds early is -1 day
// plus 86390 seconds, hence "-1 day, 23:59:50"; 49 hours early is -72 plus 23 hours, hence "-3
// days, 23:00:00". Stamps count as plain calendar time: on 2023-03-26 clocks went forward in much
// of Europe, yet 01:00 to 04:00 stays three hours. Leap days do count, so the last case spans 26
// hours.
INSTANTIATE_TEST_SUITE_P(
    Stamps, EstimationSpan,
    ::testing::Values(
        SpanCase{"TwoHours", "2023-05-04 10:20:30", "2023-05-04 12:25:37", "2:05:07"},
        SpanCase{"Equal", "2023-05-04 10:20:30", "2023-05-04 10:20:30", "0:00:00"},
        SpanCase{"OneDay", "2023-05-04 10:20:30", "2023-05-05 12:25:37", "1 day, 2:05:07"},
        SpanCase{"ExactlyOneDay", "2023-05-04 10:20:30", "2023-05-05 10:20:30", "1 day, 0:00:00"},
        SpanCase{"ExactlyTwoDays", "2023-05-04 10:20:30", "2023-05-06 10:20:30", "2 days, 0:00:00"},
        SpanCase{"ThreeDays", "2023-05-04 10:20:30", "2023-05-07 10:20:30", "3 days, 0:00:00"},
        SpanCase{"EndTenSecondsEarlier", "2023-05-04 10:20:30", "2023-05-04 10:20:20",
                 "-1 day, 23:59:50"},
        SpanCase{"EndDaysEarlier", "2023-05-04 10:00:00", "2023-05-02 09:00:00",
                 "-3 days, 23:00:00"},
        SpanCase{"AcrossDaylightSaving", "2023-03-26 01:00:00", "2023-03-26 04:00:00", "3:00:00"},
        SpanCase{"AcrossLeapDay", "2024-02-28 23:00:00", "2024-03-01 01:00:00", "1 day, 2:00:00"}),
    testing::CaseName());

struct LinesCase {
    const char* name;
    // A std::string rather than a character pointer, because one case contains NUL bytes, at which
    // a pointer's text would end.
    std::string content;
    const char* result;
    friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

class EstimationLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(EstimationLines, TakesTheStampsOfTheFirstAndLastLine) {
    EXPECT_EQ(estimate(GetParam().content), GetParam().result);
}

// A line ends at "\n", "\r\n" or a lone "\r". In MixedLineEnds the "\r\n" closes the first line
// and the next "\r" closes an empty one, so the last line is the one ending in :07. Fractions are
// cut, not rounded: 30.750 to 31.001 gives one second. A stamp may touch other characters, so
// "12023-05-04" is read from its second digit. The NUL case needs its length spelled out: two
// lines of 22 bytes make 44.
INSTANTIATE_TEST_SUITE_P(
    Files, EstimationLines,
    ::testing::Values(
        LinesCase{"TwoLines", "2023-05-04 10:20:30\n2023-05-04 10:21:00", "0:00:30"},
        LinesCase{"MiddleStampsAreIgnored",
                  "a 2023-05-04 10:00:00\nb 2023-05-01 00:00:00\nc 2023-05-09 00:00:00\n"
                  "d 2023-05-04 11:00:00\n",
                  "1:00:00"},
        LinesCase{"OneFinalLineBreakStartsNoLine", "2023-05-04 10:00:00\n2023-05-04 10:00:01\n",
                  "0:00:01"},
        LinesCase{"CarriageReturnsOnly",
                  "2023-05-04 10:00:00\r2023-05-04 12:00:00\r2023-05-04 10:00:05\r", "0:00:05"},
        LinesCase{"CarriageReturnLineFeed",
                  "2023-05-04 10:00:00\r\nx 2023-05-04 12:00:00\r\n2023-05-04 10:00:05\r\n",
                  "0:00:05"},
        LinesCase{"MixedLineEnds", "2023-05-04 10:00:00\r\n\r2023-05-04 10:00:07\n", "0:00:07"},
        LinesCase{"LeftmostStampOfTheFirstLine",
                  "Start 2023-05-04 10:20:30 End 2023-05-04 11:00:00\n"
                  "Start 2023-05-04 10:20:40 End 2023-05-04 11:00:00",
                  "0:00:10"},
        LinesCase{"FractionIsIgnored", "2023-05-04 10:20:30.750\n2023-05-04 10:20:31.001\n",
                  "0:00:01"},
        LinesCase{"StampAmongOtherText",
                  "[INFO]2023-05-04 10:20:30|slice 1\n"
                  "[INFO] slice 2 ends 1999-99 2023-05-04 10:20:45xyz\n",
                  "0:00:15"},
        LinesCase{"DigitsBeforeTheStamp", "12023-05-04 10:20:30\n2023-05-04 10:20:31\n", "0:00:01"},
        LinesCase{"NonAsciiText",
                  "Schicht \xC3\xBC 2023-05-04 10:20:30\nSchicht \xFC 2023-05-04 10:20:33\n",
                  "0:00:03"},
        LinesCase{"NulBytes", std::string("\0 2023-05-04 10:20:30\n\0\0 2023-05-04 10:20:34", 44),
                  "0:00:04"}),
    testing::CaseName());

struct FailureCase {
    const char* name;
    std::string content;
    // Compared by BadStamps. TooFewLines expects one fixed text for its cases, which therefore
    // leave this empty.
    const char* message;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class TooFewLines : public ::testing::TestWithParam<FailureCase> {};

// The exception type matters as well as the text: too few lines is out_of_range, while a line
// without a usable stamp is invalid_argument.
TEST_P(TooFewLines, FailsOutOfRange) {
    EXPECT_THROW_MSG(estimate(GetParam().content), std::out_of_range,
                     "File is empty or has fewer than 2 lines");
}

// A line break at the very end starts no further line, so a stamp followed by "\n", "\r" or "\r\n"
// is still one line. "\r\n" counts as a single break, which leaves "\r\n" alone with one empty
// line. Two stamps on one line do not stand in for two lines.
INSTANTIATE_TEST_SUITE_P(
    Files, TooFewLines,
    ::testing::Values(
        FailureCase{"Empty", "", ""},
        FailureCase{"OneLineWithTwoStamps", "2023-05-04 10:20:30 2023-05-04 12:00:00", ""},
        FailureCase{"OneLineWithItsLineBreak", "2023-05-04 10:20:30 2023-05-04 12:00:00\n", ""},
        FailureCase{"OneLineWithCarriageReturnLineFeed", "2023-05-04 10:20:30\r\n", ""},
        FailureCase{"OneLineWithCarriageReturn", "2023-05-04 10:20:30\r", ""},
        FailureCase{"OnlyALineBreak", "\n", ""},
        FailureCase{"OnlyACarriageReturnLineFeed", "\r\n", ""}),
    testing::CaseName());

class BadStamps : public ::testing::TestWithParam<FailureCase> {};

TEST_P(BadStamps, FailWithTheirMessage) {
    EXPECT_THROW_MSG(estimate(GetParam().content), std::invalid_argument, GetParam().message);
}

// The text is the same whichever of the two lines lacks a stamp, so it does not tell which one
// failed.
constexpr const char* no_stamps = "Could not parse start and end times from file";

// An empty last line counts as a line: "\n\n" passes the line count and then fails for want of a
// stamp. So does a stamp followed by "\r\r\n", which is a lone "\r" and then one "\r\n". The
// search checks the shape of the digits, not the calendar: hour 29, minute 60, second 69 and month
// 13 are found and then rejected by value, whereas hour 30 and minute 70 are not found at all. The
// two groups therefore carry different messages.
INSTANTIATE_TEST_SUITE_P(
    Files, BadStamps,
    ::testing::Values(
        FailureCase{"EmptyLastLine", "2023-05-04 10:20:30\n2023-05-04 12:00:00\n\n", no_stamps},
        FailureCase{"EmptyLastLineAfterCarriageReturnLineFeed",
                    "2023-05-04 10:20:30\r\n2023-05-04 12:00:00\r\n\r\n", no_stamps},
        FailureCase{"EmptyLastLineAfterCarriageReturn", "2023-05-04 10:20:30\r\r\n", no_stamps},
        FailureCase{"TwoEmptyLines", "\n\n", no_stamps},
        FailureCase{"NoStampInTheFirstLine", "started\n2023-05-04 12:00:00\n", no_stamps},
        FailureCase{"NoStampInTheLastLine", "2023-05-04 10:20:30\nended\n", no_stamps},
        FailureCase{"OnlyTheMiddleHasAStamp", "a\n2023-05-04 10:20:30\nb\n", no_stamps},
        FailureCase{"LetterT", "2023-05-04T10:20:30\n2023-05-04T12:00:00\n", no_stamps},
        FailureCase{"Slashes", "2023/05/04 10:20:30\n2023/05/04 12:00:00\n", no_stamps},
        FailureCase{"OneDigitParts", "2023-5-4 10:20:30\n2023-5-4 12:00:00\n", no_stamps},
        FailureCase{"HourThirty", "2023-05-04 30:00:00\n2023-05-04 12:00:00\n", no_stamps},
        FailureCase{"MinuteSeventy", "2023-05-04 10:70:00\n2023-05-04 12:00:00\n", no_stamps},
        FailureCase{"StampCutByALineBreak", "2023-05-04 10:20\n:30\n2023-05-04 12:00:00\n",
                    no_stamps},
        // Found by the search, rejected by the reader.
        FailureCase{"HourTwentyNine", "2023-05-04 29:00:00\n2023-05-04 12:00:00\n",
                    "not a valid date and time: '2023-05-04 29:00:00'"},
        FailureCase{"MinuteSixty", "2023-05-04 10:60:00\n2023-05-04 12:00:00\n",
                    "not a valid date and time: '2023-05-04 10:60:00'"},
        FailureCase{"SecondSixtyNine", "2023-05-04 10:20:30\n2023-05-04 12:00:69\n",
                    "not a valid date and time: '2023-05-04 12:00:69'"},
        FailureCase{"MonthThirteen", "2023-13-04 10:20:30\n2023-05-04 12:00:00\n",
                    "not a valid date and time: '2023-13-04 10:20:30'"},
        FailureCase{"MonthZero", "2023-00-04 10:20:30\n2023-05-04 12:00:00\n",
                    "not a valid date and time: '2023-00-04 10:20:30'"},
        FailureCase{"NoLeapDay", "2023-02-29 10:20:30\n2023-03-01 12:00:00\n",
                    "not a valid date and time: '2023-02-29 10:20:30'"},
        FailureCase{"TheEndStampIsReadFirst", "2023-05-04 29:00:00\n2023-05-32 12:00:00\n",
                    "not a valid date and time: '2023-05-32 12:00:00'"}),
    testing::CaseName());

// --- files that are not there or cannot be read ------------------------------------------------

std::string not_found_message(const std::string& path) {
    // The reason in brackets comes from the standard library at run time, since its wording
    // differs between platforms.
    return "The '" + path + "' (" +
           std::make_error_code(std::errc::no_such_file_or_directory).message() +
           ") file or folder does not exist";
}

// A missing file in an existing folder and a missing folder give the same error, naming the joined
// path.
TEST(EstimationFile, AMissingFileOrFolderIsNotFound) {
    TempFolder te;
    for (const auto& [folder, file] : {std::pair{te.path(), std::string("a PrintSeq.log")},
                                       std::pair{te / "gone", std::string("a PrintSeq.log")}}) {
        EXPECT_THROW_MSG(time_estimation_calc(folder, file), std::runtime_error,
                         not_found_message(folder + "/" + file));
    }
}

// A folder bearing the log's name exists, so "not found" would be the wrong report. The exact code
// depends on the system; the test requires just that it is another one and that the path is named.
TEST(EstimationFile, AFolderFailsWithTheSystemsOwnReason) {
    TempFolder te;
    te.mkdir("a PrintSeq.log");
    EXPECT_THROW_THAT(time_estimation_calc(te.path(), "a PrintSeq.log"),
                      std::filesystem::filesystem_error, [&](const auto& e) {
                          EXPECT_NE(e.code(), std::errc::no_such_file_or_directory);
                          EXPECT_EQ(e.path1(), std::filesystem::path(te / "a PrintSeq.log"));
                      });
}

// --- large logs --------------------------------------------------------------------------------

TEST(EstimationFile, ReadsTheEdgesOfALogOfSeveralMegabytes) {
    // The log grows past 6 MiB. Minutes run from 10 to 59 so that they keep two digits and each
    // middle stamp is well formed; with a single digit the search would pass over it and the test
    // would prove less.
    std::string content = "2023-05-04 08:00:00 job started\n";
    // A line per slice, each with a stamp that must not count.
    for (int slice = 0; content.size() < 6 * 1024 * 1024; ++slice)
        content += "slice " + std::to_string(slice) +
                   " 2023-05-04 09:" + std::to_string(10 + slice % 50) +
                   ":00 conductor layer done\n";
    content += "2023-05-04 11:30:15 job finished\n";
    // From 08:00:00 to 11:30:15. Taking a middle stamp as the start, 09:10:00 say, would give
    // 2:20:15 instead.
    EXPECT_EQ(estimate(content), "3:30:15");
}

#ifndef _WIN32

// A file system that reads short at an offset (a network or FUSE one may): the log is read from
// its end backwards, each piece from an offset, and gives the same estimate. Logs of several
// pieces, one of them with a last line longer than a piece.
TEST(EstimationFile, IsReadWholeAlsoWhenEveryReadIsShort) {
    // 398 lines, about 9 KB in total, and none holds a stamp, so a lost or misplaced piece cannot
    // be hidden by a nearby match.
    std::string slices;
    for (int i = 2; i < 400; ++i)
        slices += "slice " + std::to_string(i) + " of the print\n";
    // Has to exist before the estimates and outlive them, as the count is read from it at the end.
    const testing::ShortReads short_reads(5);
    EXPECT_EQ(estimate("Start 2023-05-04 10:20:30\n" + slices + "End 2023-05-04 12:25:37\n"),
              "2:05:07");
    // The end stamp lies more than 9000 bytes before the end of the file, so the search for the
    // start of the last line must go back that far.
    EXPECT_EQ(estimate("Start 2023-05-04 10:20:30\n" + slices + "End 2023-05-04 12:25:37 " +
                       std::string(9000, '=') + "\n"),
              "2:05:07");
    // Without this the test would also pass if no read had been shortened.
    EXPECT_GT(short_reads.cut_short(), 0u);
}

#endif

struct EdgeShape {
    // Length without the line break. Both lengths must be at least 19, the size of a stamp: the
    // test subtracts 19 from an unsigned value, and anything smaller would wrap round to a huge
    // count.
    std::size_t first_length;
    std::size_t last_length;
    const char* line_end;
    bool final_break;
};

// Writes a shape as, for example, "4096/4096/CRLF/final". The comparison with "\r\n" has to come
// before the look at the first character, since that one is '\r' in both cases.
void PrintTo(const EdgeShape& s, std::ostream* os) {
    *os << s.first_length << "/" << s.last_length << "/"
        << (std::string(s.line_end) == "\r\n" ? "CRLF"
            : s.line_end[0] == '\r'           ? "CR"
                                              : "LF")
        << (s.final_break ? "/final" : "");
}

class EstimationEdges : public ::testing::TestWithParam<EdgeShape> {};

// Long first and last lines whose line breaks fall at and around the usual sizes of read
// buffers: the leftmost stamp of each line is still found.
TEST_P(EstimationEdges, FindTheStampsWhereverTheLineBreaksFall) {
    const EdgeShape& s = GetParam();
    const std::string end = s.line_end;
    // The stamp stands at the front and the filler holds no digits, so the line has the wanted
    // length and exactly one stamp.
    const std::string first = "2023-05-04 10:00:00" + std::string(s.first_length - 19, 'a');
    const std::string last = "2023-05-04 10:00:09" + std::string(s.last_length - 19, 'z');
    // These stamps lie days before and days after the expected ones. Picking either would turn the
    // nine seconds into a result with days in it.
    const std::string middle = "2023-05-01 00:00:00 middle" + end + "2023-05-09 00:00:00" + end;
    EXPECT_EQ(estimate(first + end + middle + last + (s.final_break ? end : "")), "0:00:09");
    // Without the middle the last line follows the first line's break at once.
    EXPECT_EQ(estimate(first + end + last + (s.final_break ? end : "")), "0:00:09");
}

// The lengths sit just below, at and just above 4096 and 65536, with 131071 one short of twice the
// latter; 19 is a bare stamp. Nine lengths, three line ends and two endings make 54 shapes.
std::vector<EdgeShape> edge_shapes() {
    std::vector<EdgeShape> shapes;
    for (const std::size_t length :
         std::initializer_list<std::size_t>{19, 20, 4095, 4096, 4097, 65535, 65536, 65537, 131071})
        for (const char* line_end : {"\n", "\r\n", "\r"})
            for (const bool final_break : {false, true})
                shapes.push_back({length, length, line_end, final_break});
    // The two uneven shapes put a very long line at one edge and a bare stamp at the other, which
    // the equal lengths above do not cover.
    shapes.push_back({19, 300000, "\r\n", true});
    shapes.push_back({300000, 19, "\r\n", false});
    return shapes;
}

// No name generator is given, so the cases are numbered, and PrintTo is what makes a failing shape
// recognisable.
INSTANTIATE_TEST_SUITE_P(Lengths, EstimationEdges, ::testing::ValuesIn(edge_shapes()));

} // namespace
} // namespace logger
