/*
 * Checks the readers that turn text from job logs into values: durations, job date-times and whole
 * numbers. Each reader gets texts it must accept, with the value expected, and texts it must
 * refuse. A refused duration gives no value, while a refused date-time or whole number throws
 * std::invalid_argument with a message that quotes the text. Durations are also written by
 * duration_text and read back, so the two functions must change together. The refusals are mostly
 * near misses, one small step away from an accepted text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/date_time.h"
#include "domain/field_values.h"
#include "support/case_name.h"
#include "support/expect_throw.h"

namespace logger {
namespace {

// --- a job log's duration text read back ------------------------------------------------------

struct DurationTextCase {
    const char* name;
    std::string text;
    // No value means that the text must be refused.
    std::optional<Seconds> seconds;
    // GoogleTest finds this function through the argument's type and prints the case by its name
    // instead of dumping its bytes.
    friend void PrintTo(const DurationTextCase& c, std::ostream* os) { *os << c.name; }
};

class DurationTextRead : public ::testing::TestWithParam<DurationTextCase> {};

TEST_P(DurationTextRead, ReadsBackExactlyWhatDurationTextWrites) {
    // Two optionals are compared, so a refused text must give no value at all: a 0 in its place
    // would fail, as 0 is what "0:00:00" gives.
    EXPECT_EQ(parse_duration_text(GetParam().text), GetParam().seconds);
}

// The clock part always counts forward, also before zero: "-1 day, 23:59:50" is -86400 + 86390 =
// -10, and "-3 days, 23:59:50" is -259200 + 86390 = -172810. "2 days, 7:33:20" is 172800 + 27200 =
// 200000. The refused texts are ones with a different spelling for the same value, such as
// "24:00:00" for "1 day, 0:00:00", or ones with no sensible value. The huge day count must be
// refused without overflowing.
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

// The values sit on both sides of the day boundaries, where the shape of the text changes: 172799
// is the last second that still has one day, and -86401 is -2 days plus 86399 seconds. This only
// shows that writer and reader agree; the exact texts are fixed by the table above.
TEST(DurationTextRead, ReadsBackEveryShapeThatDurationTextWrites) {
    for (const Seconds seconds :
         {Seconds{0}, Seconds{59}, Seconds{3599}, Seconds{86399}, Seconds{86400}, Seconds{172799},
          Seconds{-1}, Seconds{-86400}, Seconds{-86401}, Seconds{123456789}})
        EXPECT_EQ(parse_duration_text(duration_text(seconds)), seconds) << seconds;
}

// --- job date-times ----------------------------------------------------------------------------

TEST(ParseJobDatetime, ReadsOneOrTwoDigitParts) {
    EXPECT_EQ(parse_job_datetime("2023-05-04__10-20-30"), calendar_seconds(2023, 5, 4, 10, 20, 30));
    // Parts without leading zeros give the same values as padded ones; only the year needs all
    // four digits.
    EXPECT_EQ(parse_job_datetime("2023-5-4__9-5-7"), calendar_seconds(2023, 5, 4, 9, 5, 7));
    // 2024 is a leap year, so this day exists; the same day in 2023 is among the refused texts
    // below.
    EXPECT_EQ(parse_job_datetime("2024-02-29__23-59-59"),
              calendar_seconds(2024, 2, 29, 23, 59, 59));
}

class NotAJobDatetime : public ::testing::TestWithParam<const char*> {};

TEST_P(NotAJobDatetime, FailsNamingTheText) {
    // A std::string is needed here, because the expected message is joined with + from literals
    // and this text.
    const std::string text = GetParam();
    EXPECT_THROW_MSG(parse_job_datetime(text), std::invalid_argument,
                     "not a job date-time: '" + text + "'");
}

// The first texts break the shape: wrong separators, a year of two or five digits, a part of three
// digits, blanks or letters around it, a part left out, a sign. The later ones have the right
// shape but name no real moment, such as month 13, April 31, hour 24, second 60 or year 0. No
// names are given, so GoogleTest numbers these cases from 0, and inserting a text shifts the
// numbers after it.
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
    EXPECT_EQ(parse_whole_number("Total Slices", "480"), 480);
    EXPECT_EQ(parse_whole_number("Total Slices", " 480"), 480);
    // White space here includes tabs and line ends, as a value cut from a line with "\r\n" would
    // carry them.
    EXPECT_EQ(parse_whole_number("Total Slices", "\t480 \r\n"), 480);
    EXPECT_EQ(parse_whole_number("Total Slices", "+480"), 480);
    EXPECT_EQ(parse_whole_number("Total Slices", "-7"), -7);
    EXPECT_EQ(parse_whole_number("Total Slices", "007"), 7);
    EXPECT_EQ(parse_whole_number("Total Slices", "9223372036854775807"), INT64_MAX);
    // The lowest value has a magnitude one above the highest, so reading the digits as a positive
    // number first and then negating it would overflow.
    EXPECT_EQ(parse_whole_number("Total Slices", "-9223372036854775808"), INT64_MIN);
}

struct BadNumberCase {
    const char* name;
    const char* text;
    // The whole message, compared exactly.
    const char* message;
    friend void PrintTo(const BadNumberCase& c, std::ostream* os) { *os << c.name; }
};

class BadWholeNumber : public ::testing::TestWithParam<BadNumberCase> {};

TEST_P(BadWholeNumber, FailsNamingTheFieldAndText) {
    EXPECT_THROW_MSG(parse_whole_number("Conductor Slices", GetParam().text), std::invalid_argument,
                     GetParam().message);
}

// Text that is no number and a number that does not fit get different messages.
// 9223372036854775808 is one above the highest 64-bit value and is refused, though the same digits
// with a minus are accepted above. The text is quoted untrimmed, so two blanks appear as two
// blanks between the quotes, and bytes outside ASCII come back unchanged.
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

} // namespace
} // namespace logger
