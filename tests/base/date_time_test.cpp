#include <gtest/gtest.h>

#include "base/date_time.h"
#include "support/case_name.h"

namespace logger {
namespace {

// --- duration_text -----------------------------------------------------------------------------

struct DurationCase {
    const char* name;
    Seconds duration;
    const char* text;
    friend void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, WritesDaysAndTime) {
    EXPECT_EQ(duration_text(GetParam().duration), GetParam().text);
}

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

// --- calendar times ------------------------------------------------------------------------------

TEST(CalendarSeconds, CountsFromTheEpochAndRejectsDatesThatDoNotExist) {
    EXPECT_EQ(calendar_seconds(1970, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(calendar_seconds(1970, 1, 2, 0, 0, 1), 86401);
    EXPECT_EQ(calendar_seconds(1969, 12, 31, 23, 59, 59), -1);
    EXPECT_EQ(*calendar_seconds(2024, 3, 1, 0, 0, 0) - *calendar_seconds(2024, 2, 28, 0, 0, 0),
              2 * 86400);
    EXPECT_TRUE(calendar_seconds(2024, 2, 29, 0, 0, 0));
    EXPECT_TRUE(calendar_seconds(2000, 2, 29, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 2, 29, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(1900, 2, 29, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 4, 31, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 0, 1, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 13, 1, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 5, 0, 0, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, 24, 0, 0));
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, 0, 60, 0));
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, 0, 0, 60));
    EXPECT_FALSE(calendar_seconds(2023, 5, 4, -1, 0, 0));
    EXPECT_FALSE(calendar_seconds(0, 5, 4, 0, 0, 0));
}

} // namespace
} // namespace logger
