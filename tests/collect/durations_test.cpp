/*
 * Pins the conversions that turn a job's start and end texts and its slice counts into the figures
 * reported for it. Small parameterized tables fix the duration text, the reading of that text, the
 * date-times and the whole numbers, and the later tests run the same conversions through
 * real_time_calculation and the percentage chain. Bad text is told apart by outcome: an empty
 * optional from parse_duration_text and calendar_seconds, std::invalid_argument from the job
 * date-time and whole-number readers. Exact messages are compared, so changing their wording
 * breaks these tests. A RecordingPanel is local to each test that needs one, so no panel state
 * carries over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "collect/durations.h"
#include "collect/job_record.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::RecordingPanel;

// --- duration_text -----------------------------------------------------------------------------

struct DurationCase {
    const char* name;
    Seconds duration;
    const char* text;
    // GoogleTest finds this friend through argument-dependent lookup and prints the case name
    // instead of the raw bytes of the struct when a case fails. The other case structs do the
    // same.
    friend void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, WritesDaysAndTime) {
    EXPECT_EQ(duration_text(GetParam().duration), GetParam().text);
}

// The day count rounds towards minus infinity, so the time part stays between 0:00:00 and 23:59:59
// and the sign sits on the days alone. For -10 that gives -1 * 86400 + 86390, written "-1 day,
// 23:59:50"; 200000 is 2 * 86400 + 27200, written "2 days, 7:33:20". Both 1 and -1 take the
// singular "day", and a day count of zero is left out.
INSTANTIATE_TEST_SUITE_P(
    Durations, DurationText,
    ::testing::Values(DurationCase{"Zero", 0, "0:00:00"},
                      DurationCase{"HoursMinutesSeconds", 2 * 3600 + 5 * 60 + 7, "2:05:07"},
                      DurationCase{"LastSecondOfADay", 86399, "23:59:59"},
                      DurationCase{"OneDay", 86400, "1 day, 0:00:00"},
                      DurationCase{"OneDayOneHour", 90000, "1 day, 1:00:00"},
                      DurationCase{"TwoDays", 200000, "2 days, 7:33:20"},
                      DurationCase{"TenSecondsBeforeZero", -10, "-1 day, 23:59:50"},
                      DurationCase{"TwoDaysTenSecondsBeforeZero", -(2 * 86400 + 10),
                                   "-3 days, 23:59:50"},
                      DurationCase{"ExactlyOneDayBeforeZero", -86400, "-1 day, 0:00:00"},
                      DurationCase{"ExactlyTwoDaysBeforeZero", -2 * 86400, "-2 days, 0:00:00"},
                      DurationCase{"ManyDays", 400 * 86400 + 3600, "400 days, 1:00:00"}),
    testing::CaseName());

// --- a job log's duration text read back ------------------------------------------------------

struct DurationTextCase {
    const char* name;
    std::string text;
    // An empty optional means the text must be refused; zero is a real result, as the first case
    // shows.
    std::optional<Seconds> seconds;
    friend void PrintTo(const DurationTextCase& c, std::ostream* os) { *os << c.name; }
};

class DurationTextRead : public ::testing::TestWithParam<DurationTextCase> {};

TEST_P(DurationTextRead, ReadsBackExactlyWhatDurationTextWrites) {
    EXPECT_EQ(parse_duration_text(GetParam().text), GetParam().seconds);
}

// Reading is as strict as writing: a text that duration_text would not produce is refused even
// where its meaning is plain, such as "02:05:07" or "1 days, 0:00:00". For negative values the
// days and the time are added, so "-3 days, 23:59:50" is -259200 + 86390 = -172810. The huge day
// count is refused although its product with 86400, about 8.6e17, would still fit in 64 bits, so
// an overflow check alone does not satisfy that case.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTextRead,
    ::testing::Values(DurationTextCase{"Zero", "0:00:00", 0},
                      DurationTextCase{"Hours", "2:05:07", 7507},
                      DurationTextCase{"LastSecondOfADay", "23:59:59", 86399},
                      DurationTextCase{"OneDay", "1 day, 0:00:00", 86400},
                      DurationTextCase{"Days", "2 days, 7:33:20", 200000},
                      DurationTextCase{"TenSecondsBeforeZero", "-1 day, 23:59:50", -10},
                      DurationTextCase{"DaysBeforeZero", "-3 days, 23:59:50", -2 * 86400 - 10},
                      DurationTextCase{"Empty", "", std::nullopt},
                      DurationTextCase{"OneDigitMinutes", "2:5:07", std::nullopt},
                      DurationTextCase{"LeadingZeroHours", "02:05:07", std::nullopt},
                      DurationTextCase{"HoursOfADay", "24:00:00", std::nullopt},
                      DurationTextCase{"SixtyMinutes", "1:60:00", std::nullopt},
                      DurationTextCase{"DaysForOneDay", "1 days, 0:00:00", std::nullopt},
                      DurationTextCase{"DayForTwoDays", "2 day, 0:00:00", std::nullopt},
                      DurationTextCase{"ZeroDaysWrittenOut", "0 days, 1:00:00", std::nullopt},
                      DurationTextCase{"NoBlankAfterComma", "1 day,0:00:00", std::nullopt},
                      DurationTextCase{"LeadingBlank", " 2:05:07", std::nullopt},
                      DurationTextCase{"TrailingBlank", "2:05:07 ", std::nullopt},
                      DurationTextCase{"DaysBeyondAnyCalendar", "9999999999999 days, 0:00:00",
                                       std::nullopt},
                      DurationTextCase{"Words", "two hours", std::nullopt}),
    testing::CaseName());

// Feeds the writer's output straight to the reader, so the two have to change together. The values
// sit on either side of the minute, hour and day edges: 172799 is "1 day, 23:59:59" and -86401 is
// "-2 days, 23:59:59".
TEST(DurationTextRead, ReadsBackEveryShapeThatDurationTextWrites) {
    for (const Seconds seconds :
         {Seconds{0}, Seconds{59}, Seconds{3599}, Seconds{86399}, Seconds{86400}, Seconds{172799},
          Seconds{-1}, Seconds{-86400}, Seconds{-86401}, Seconds{123456789}})
        EXPECT_EQ(parse_duration_text(duration_text(seconds)), seconds) << seconds;
}

// --- job date-times ----------------------------------------------------------------------------

TEST(CalendarSeconds, CountsFromTheEpochAndRejectsDatesThatDoNotExist) {
    EXPECT_EQ(calendar_seconds(1970, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(calendar_seconds(1970, 1, 2, 0, 0, 1), 86401);
    // One second before the epoch is the valid result -1, which is why a date that does not exist
    // is reported by an empty optional and not by a negative number.
    EXPECT_EQ(calendar_seconds(1969, 12, 31, 23, 59, 59), -1);
    // Both results are dereferenced unchecked, so this line relies on the two dates being valid.
    // The gap is two days because 29 February lies between them in 2024.
    EXPECT_EQ(*calendar_seconds(2024, 3, 1, 0, 0, 0) - *calendar_seconds(2024, 2, 28, 0, 0, 0),
              2 * 86400);
    // These checks ask whether the optional holds a value, not whether the seconds are nonzero.
    EXPECT_TRUE(calendar_seconds(2024, 2, 29, 0, 0, 0));
    // 2000 is a leap year because it divides by 400; 1900, refused below, divides by 100 but not
    // by 400.
    EXPECT_TRUE(calendar_seconds(2000, 2, 29, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 2, 29, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(1900, 2, 29, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 4, 31, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 0, 1, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 13, 1, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 5, 0, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, 24, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, 0, 60, 0));
    // Second 60 is refused, so a leap second cannot be expressed.
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, 0, 0, 60));
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, -1, 0, 0));
    // Year 0 is out of range even though the month, day and time are fine.
    EXPECT_FALSE(calendar_seconds(0, 5, 4, 0, 0, 0));
}

TEST(ParseJobDatetime, ReadsOneOrTwoDigitParts) {
    // The expected value comes from calendar_seconds, so this test covers the splitting of the
    // text and leaves the calendar arithmetic to the test above.
    EXPECT_EQ(parse_job_datetime("2023-05-04__10-20-30"), calendar_seconds(2023, 5, 4, 10, 20, 30));
    EXPECT_EQ(parse_job_datetime("2023-5-4__9-5-7"), calendar_seconds(2023, 5, 4, 9, 5, 7));
    EXPECT_EQ(parse_job_datetime("2024-02-29__23-59-59"),
              calendar_seconds(2024, 2, 29, 23, 59, 59));
}

class NotAJobDatetime : public ::testing::TestWithParam<const char*> {};

TEST_P(NotAJobDatetime, FailsNamingTheText) {
    // A std::string is needed here because the expected message is joined with +, which does not
    // work between a literal and a const char*.
    const std::string text = GetParam();
    EXPECT_THROW_MSG(parse_job_datetime(text), std::invalid_argument,
                     "not a job date-time: '" + text + "'");
}

// The cases fall into four groups: wrong separators or missing parts, a wrong number of digits
// (four for the year, one or two elsewhere), stray characters such as blanks or a sign, and
// well-formed texts whose date or time does not exist. "0000-01-01__00-00-00" belongs to the last
// group: its shape is right, but year 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, NotAJobDatetime,
    ::testing::Values("2023-05-04 12:25:37", "", "23-05-04__10-20-30", "02023-05-04__10-20-30",
                      "2023-005-04__10-20-30", "2023-05-04__10-20-300", "2023-05-04_10-20-30",
                      " 2023-05-04__10-20-30", "2023-05-04__10-20-30 ", "2023-05-04__10-20-30x",
                      "2023-05-04__10-20", "2023-05-04__10-20-", "2023-+5-04__10-20-30",
                      "2023-13-04__10-20-30", "2023-02-29__10-20-30", "2023-04-31__10-20-30",
                      "2023-05-04__24-00-00", "2023-05-04__10-60-00", "2023-05-04__10-20-60",
                      "2023-00-04__10-20-30", "0000-01-01__00-00-00"));

// --- whole numbers -----------------------------------------------------------------------------

TEST(ParseWholeNumber, AllowsSurroundingWhiteSpaceAndASign) {
    // The first argument is the field's name, which the failure messages in the next table quote;
    // it has no effect on the number.
    EXPECT_EQ(parse_whole_number("Total Slices", "480"), 480);
    EXPECT_EQ(parse_whole_number("Total Slices", " 480"), 480);
    EXPECT_EQ(parse_whole_number("Total Slices", "\t480 \r\n"), 480);
    EXPECT_EQ(parse_whole_number("Total Slices", "+480"), 480);
    EXPECT_EQ(parse_whole_number("Total Slices", "-7"), -7);
    EXPECT_EQ(parse_whole_number("Total Slices", "007"), 7);
    EXPECT_EQ(parse_whole_number("Total Slices", "9223372036854775807"), INT64_MAX);
    // The lowest value has a magnitude one above INT64_MAX, so a reader that parses the digits as
    // a positive int64_t and then negates them would fail here.
    EXPECT_EQ(parse_whole_number("Total Slices", "-9223372036854775808"), INT64_MIN);
}

struct BadNumberCase {
    const char* name;
    const char* text;
    const char* message;
    friend void PrintTo(const BadNumberCase& c, std::ostream* os) { *os << c.name; }
};

class BadWholeNumber : public ::testing::TestWithParam<BadNumberCase> {};

TEST_P(BadWholeNumber, FailsNamingTheFieldAndText) {
    EXPECT_THROW_MSG(parse_whole_number("Conductor Slices", GetParam().text), std::invalid_argument,
                     GetParam().message);
}

// Two messages are kept apart: text that is not a number, and a well-formed number that does not
// fit. 9223372036854775808 is INT64_MAX + 1 and gets the second. The quoted text is the untrimmed
// input, as the two blanks show, and digits outside ASCII do not count as digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadWholeNumber,
    ::testing::Values(
        BadNumberCase{"Empty", "", "not a whole number in \"Conductor Slices\": ''"},
        BadNumberCase{"BlanksOnly", "  ", "not a whole number in \"Conductor Slices\": '  '"},
        BadNumberCase{"Letters", "n/a", "not a whole number in \"Conductor Slices\": 'n/a'"},
        BadNumberCase{"Fraction", "4.5", "not a whole number in \"Conductor Slices\": '4.5'"},
        BadNumberCase{"SignOnly", "-", "not a whole number in \"Conductor Slices\": '-'"},
        BadNumberCase{"TwoSigns", "+-4", "not a whole number in \"Conductor Slices\": '+-4'"},
        BadNumberCase{"InnerBlank", "4 8", "not a whole number in \"Conductor Slices\": '4 8'"},
        BadNumberCase{"Underscore", "1_000", "not a whole number in \"Conductor Slices\": '1_000'"},
        BadNumberCase{"NonAsciiDigit", "\xD9\xA3",
                      "not a whole number in \"Conductor Slices\": '\xD9\xA3'"},
        BadNumberCase{"PastSixtyFourBits", "9223372036854775808",
                      "whole number out of range in \"Conductor Slices\": '9223372036854775808'"},
        BadNumberCase{"FarPastSixtyFourBits", "-99999999999999999999999",
                      "whole number out of range in \"Conductor Slices\": "
                      "'-99999999999999999999999'"}),
    testing::CaseName());

// --- real_time_calculation ---------------------------------------------------------------------

JobRecord job(const char* start, const char* end) {
    JobRecord record = create_job_record();
    // The name matters to the missing-time tests, whose panel message ends with it.
    record.set("File Name", std::string("Antenna Test"));
    record.set("StartTime", std::string(start));
    record.set("End Time", std::string(end));
    return record;
}

struct TimeCase {
    const char* name;
    const char* start;
    const char* end;
    Seconds duration;
    const char* text;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
};

class RealTime : public ::testing::TestWithParam<TimeCase> {};

// The total grows by the job's signed duration, so it is always the sum of the jobs'
// durations and a job that ends before it starts brings the total down.
TEST_P(RealTime, GivesTheDurationAndAddsItToTheTotal) {
    RecordingPanel panel;
    // The starting total of 1000 is nonzero so that a result which returned the duration alone, or
    // left the total unchanged, would be noticed. In the TwoHours case the new total must be 1000
    // + 7507 = 8507.
    const TimeCalculation result =
        real_time_calculation(job(GetParam().start, GetParam().end), 1000, panel);
    // This has to be an ASSERT: the next lines dereference the optional, and an EXPECT would carry
    // on with an empty one.
    ASSERT_TRUE(result.duration);
    EXPECT_EQ(*result.duration, GetParam().duration);
    EXPECT_EQ(duration_text(*result.duration), GetParam().text);
    EXPECT_EQ(result.total_time, 1000 + GetParam().duration);
    EXPECT_TRUE(panel.operations.empty());
}

// Times are subtracted as plain calendar values with no time zone. In the daylight-saving case
// 01:00 to 04:00 stays 10800 seconds, even where clocks skip an hour that night. A job that ends
// before it starts is a valid negative duration, not a failure.
INSTANTIATE_TEST_SUITE_P(
    Jobs, RealTime,
    ::testing::Values(
        TimeCase{"TwoHours", "2023-05-04__10-20-30", "2023-05-04__12-25-37", 7507, "2:05:07"},
        TimeCase{"EqualTimes", "2023-05-04__10-20-30", "2023-05-04__10-20-30", 0, "0:00:00"},
        TimeCase{"OneDayOneHour", "2023-05-04__10-20-30", "2023-05-05__11-20-30", 90000,
                 "1 day, 1:00:00"},
        TimeCase{"EndsTenSecondsBeforeStart", "2023-05-04__10-20-30", "2023-05-04__10-20-20", -10,
                 "-1 day, 23:59:50"},
        TimeCase{"EndsTwoDaysBeforeStart", "2023-05-04__10-00-00", "2023-05-02__10-00-00",
                 -2 * 86400, "-2 days, 0:00:00"},
        TimeCase{"OneDigitParts", "2023-5-4__9-5-7", "2023-05-04__10-05-07", 3600, "1:00:00"},
        TimeCase{"AcrossDaylightSaving", "2023-03-26__01-00-00", "2023-03-26__04-00-00", 10800,
                 "3:00:00"},
        TimeCase{"AcrossLeapDay", "2024-02-28__12-00-00", "2024-03-01__12-00-00", 2 * 86400,
                 "2 days, 0:00:00"},
        TimeCase{"AcrossYearEnd", "2023-12-31__23-59-59", "2024-01-01__00-00-01", 2, "0:00:02"}),
    testing::CaseName());

// The caller carries the total from call to call. The first job adds 5 and the second adds -10,
// which leaves -5; nothing clamps it at zero.
TEST(RealTimeTotal, IsTheSumOfTheJobsAndMayGoBelowZero) {
    RecordingPanel panel;
    Seconds total = 0;
    total = real_time_calculation(job("2023-05-04__10-00-00", "2023-05-04__10-00-05"), total, panel)
                .total_time;
    total = real_time_calculation(job("2023-05-04__10-20-30", "2023-05-04__10-20-20"), total, panel)
                .total_time;
    EXPECT_EQ(total, -5);
    EXPECT_EQ(duration_text(total), "-1 day, 23:59:55");
}

struct MissingTimeCase {
    const char* name;
    const char* start;
    const char* end;
    friend void PrintTo(const MissingTimeCase& c, std::ostream* os) { *os << c.name; }
};

class MissingTime : public ::testing::TestWithParam<MissingTimeCase> {};

TEST_P(MissingTime, NamesTheJobAndKeepsTheTotal) {
    RecordingPanel panel;
    const TimeCalculation result =
        real_time_calculation(job(GetParam().start, GetParam().end), 77, panel);
    EXPECT_FALSE(result.duration);
    EXPECT_EQ(result.total_time, 77);
    // Comparing the whole list also proves that the message is shown once and that nothing else
    // reaches the panel. The recorder puts the kind of operation before the text.
    EXPECT_EQ(panel.operations,
              std::vector<std::string>{
                  "append: Start time or end time does not exist for project: Antenna Test"});
}

INSTANTIATE_TEST_SUITE_P(
    Records, MissingTime,
    ::testing::Values(MissingTimeCase{"NoStart", "", "2023-05-04__12-25-37"},
                      MissingTimeCase{"NoEnd", "2023-05-04__10-20-30", ""},
                      // An empty time is not read, so a bad other time does not fail the call.
                      MissingTimeCase{"NoEndAndABadStart", "yesterday", ""},
                      MissingTimeCase{"Neither", "", ""}),
    testing::CaseName());

TEST(RealTimeFailure, ABadEndTimeFailsEvenWithAGoodStart) {
    RecordingPanel panel;
    EXPECT_THROW(
        real_time_calculation(job("2023-05-04__10-20-30", "2023-05-04 12:25:37"), 0, panel),
        std::invalid_argument);
    // A malformed time is reported by the exception alone, while an empty one is reported on the
    // panel without an exception.
    EXPECT_TRUE(panel.operations.empty());
}

// With both times bad, the message shows which was parsed first. Swapping the two reads would
// change the text that the user sees.
TEST(RealTimeFailure, TheEndTimeIsReadFirst) {
    RecordingPanel panel;
    EXPECT_THROW_MSG(real_time_calculation(job("bad start", "bad end"), 0, panel),
                     std::invalid_argument, "not a job date-time: 'bad end'");
}

TEST(RealTimeFailure, AbsentFieldsCountAsEmpty) {
    RecordingPanel panel;
    // Built without create_job_record and never given an "End Time", so the field is absent and
    // not merely empty. Both must lead to the same message.
    JobRecord record;
    record.set("File Name", std::string("Loose"));
    record.set("StartTime", std::string("2023-05-04__10-20-30"));
    EXPECT_FALSE(real_time_calculation(record, 5, panel).duration);
    EXPECT_EQ(panel.text(), "Start time or end time does not exist for project: Loose");
}

// --- slice share -------------------------------------------------------------------------------

JobRecord slices(const char* conductor, const char* insulator, const char* total) {
    // The counts go in as text, as a test may need an empty or malformed one.
    JobRecord record = create_job_record();
    record.set("Conductor Slices", std::string(conductor));
    record.set("Insulator Slices", std::string(insulator));
    record.set("Total Slices", std::string(total));
    return record;
}

struct PercentageCase {
    const char* name;
    const char* conductor;
    const char* insulator;
    const char* total;
    double stored;
    const char* text;
    friend void PrintTo(const PercentageCase& c, std::ostream* os) { *os << c.name; }
};

class Percentage : public ::testing::TestWithParam<PercentageCase> {};

TEST_P(Percentage, IsTheShareRoundedToFourPlacesTimesOneHundred) {
    const PercentageCase& c = GetParam();
    // Runs the whole chain: read the counts, divide their sum by the total, round the quotient to
    // four places and multiply by 100. For 120, 80 and 480 that is 200 / 480 = 0.41666..., then
    // 0.4167, then 41.67.
    const double stored = stored_percentage(
        calculate_percentage(read_slice_counts(slices(c.conductor, c.insulator, c.total))));
    EXPECT_EQ(stored, c.stored); // exactly, not nearly
    EXPECT_EQ(number_text(stored), c.text);
}

// An empty conductor or insulator count reads as 0. The product with 100 is not rounded again, so
// 1 of 6 becomes 0.1667 * 100 and keeps its floating-point tail, 16.669999999999998. Shares above
// 100 and below 0 pass through unclamped: 600 / 480 gives 125.0 and 1 / -4 gives -25.0.
INSTANTIATE_TEST_SUITE_P(
    Shares, Percentage,
    ::testing::Values(
        PercentageCase{"ThreeQuarters", "150", "", "200", 75.0, "75.0"},
        PercentageCase{"RoundsUp", "120", "80", "480", 41.67, "41.67"},
        PercentageCase{"OneThird", "1", "0", "3", 33.33, "33.33"},
        PercentageCase{"NotRoundedAgain", "1", "0", "6", 16.669999999999998, "16.669999999999998"},
        PercentageCase{"NoCounts", "", "", "480", 0.0, "0.0"},
        PercentageCase{"AboveTheTotal", "300", "300", "480", 125.0, "125.0"},
        PercentageCase{"BlankBeforeTheTotal", "120", "80", " 480", 41.67, "41.67"},
        // 1/32 = 0.03125 and 3/32 = 0.09375 lie exactly halfway: the even last digit wins.
        PercentageCase{"HalfwayToEvenDown", "1", "", "32", 0.0312 * 100, "3.1199999999999997"},
        PercentageCase{"HalfwayToEvenUp", "3", "", "32", 0.0938 * 100, "9.379999999999999"},
        PercentageCase{"NegativeTotal", "1", "", "-4", -25.0, "-25.0"}),
    testing::CaseName());

TEST(CalculatePercentage, IsThePlainQuotient) {
    EXPECT_EQ(calculate_percentage(read_slice_counts(slices("1", "0", "3"))), 1.0 / 3.0);
    EXPECT_EQ(calculate_percentage(read_slice_counts(slices("120", "80", "480"))), 200.0 / 480.0);
    // The two counts must be added as floating point: as 64-bit integers their sum would overflow.
    // The expected double is 2 to the power 64, because INT64_MAX rounds up to 2 to the power 63.
    EXPECT_EQ(calculate_percentage(
                  read_slice_counts(slices("9223372036854775807", "9223372036854775807", "1"))),
              2 * 9223372036854775807.0);
}

// Returns the message so that tests can compare it directly. Only std::invalid_argument is caught;
// another exception type escapes and fails the test, and a call that succeeds yields "no failure".
std::string percentage_failure(const JobRecord& record) {
    try {
        calculate_percentage(read_slice_counts(record));
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no failure";
}

// Each record has several faults or a single telling one, and the message reveals which check ran
// first. The order is: read the total, read the conductor count, read the insulator count, then
// refuse a total of 0.
TEST(CalculatePercentage, FailuresComeInTheirOrder) {
    EXPECT_EQ(percentage_failure(slices("1", "1", "0")), "Total number of slices is 0.");
    EXPECT_EQ(percentage_failure(slices("", "", "0")), "Total number of slices is 0.");
    // The counts are read before the total is judged.
    EXPECT_EQ(percentage_failure(slices("n/a", "1", "0")),
              "not a whole number in \"Conductor Slices\": 'n/a'");
    EXPECT_EQ(percentage_failure(slices("1", "n/a", "0")),
              "not a whole number in \"Insulator Slices\": 'n/a'");
    // The total is read before the counts.
    EXPECT_EQ(percentage_failure(slices("n/a", "1", "")),
              "not a whole number in \"Total Slices\": ''");
    EXPECT_EQ(percentage_failure(slices("1", "1", "480 slices")),
              "not a whole number in \"Total Slices\": '480 slices'");
}

// An absent total differs from an empty one: it reads as 0 and gets the zero message, while "" in
// the test above is "not a whole number".
TEST(CalculatePercentage, AnAbsentTotalCountsAsZero) {
    JobRecord record;
    record.set("Conductor Slices", std::string("5"));
    EXPECT_EQ(percentage_failure(record), "Total number of slices is 0.");
}

} // namespace
} // namespace logger
