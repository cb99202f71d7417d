#include <gtest/gtest.h>

#include "base/date_time.h"
#include "domain/field_values.h"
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

// --- the calendar: ISO weeks ---------------------------------------------------------------

struct WeekCase {
    const char* name;
    std::string start;
    std::string week;
    friend void PrintTo(const WeekCase& c, std::ostream* os) { *os << c.name; }
};

class IsoWeekOfStart : public ::testing::TestWithParam<WeekCase> {};

TEST_P(IsoWeekOfStart, FollowsTheThursdayRule) {
    EXPECT_EQ(iso_week(parse_job_datetime(GetParam().start)).label(), GetParam().week);
}

// The week's Monday lies in the week, at most six days before the start, and is a Monday.
TEST_P(IsoWeekOfStart, BeginsOnTheMondayBeforeTheStart) {
    const Seconds start = parse_job_datetime(GetParam().start);
    const IsoWeek week = iso_week(start);
    const Seconds monday = week.monday();
    EXPECT_EQ(iso_week(monday), week);
    EXPECT_LE(monday, start);
    EXPECT_GT(monday, start - 7 * 86400);
    EXPECT_EQ(civil_time(monday).hour + civil_time(monday).minute + civil_time(monday).second, 0);
    EXPECT_NE(iso_week(monday - 1), week);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, IsoWeekOfStart,
    ::testing::Values(WeekCase{"Thursday", "2023-05-04__10-20-30", "2023-W18"},
                      WeekCase{"SundayEndsTheWeek", "2023-05-07__23-59-59", "2023-W18"},
                      WeekCase{"MondayStartsOne", "2023-05-08__00-00-00", "2023-W19"},
                      WeekCase{"NewYearsSundayInLastYearsWeek", "2023-01-01__10-00-00", "2022-W52"},
                      WeekCase{"FirstMonday", "2023-01-02__00-00-00", "2023-W01"},
                      WeekCase{"NinthWeek", "2023-03-01__12-00-00", "2023-W09"},
                      WeekCase{"WeekFiftyThree", "2020-12-31__12-00-00", "2020-W53"},
                      WeekCase{"JanuaryInWeekFiftyThree", "2021-01-03__12-00-00", "2020-W53"},
                      WeekCase{"DecemberInNextYearsWeekOne", "2024-12-30__08-00-00", "2025-W01"},
                      WeekCase{"BeforeNineteenSeventy", "1969-12-31__23-59-59", "1970-W01"}),
    testing::CaseName());

TEST(IsoWeek, NextRunsOnOverTheYearsEnd) {
    for (const auto& [week, next] : {std::pair{IsoWeek{2023, 9}, IsoWeek{2023, 10}},
                                     std::pair{IsoWeek{2020, 52}, IsoWeek{2020, 53}},
                                     std::pair{IsoWeek{2020, 53}, IsoWeek{2021, 1}},
                                     std::pair{IsoWeek{2021, 52}, IsoWeek{2022, 1}}})
        EXPECT_EQ(week.next(), next) << week.label();
}

} // namespace
} // namespace logger
