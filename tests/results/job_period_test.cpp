// The periods that the jobs are narrowed to, placed in the calendar around a fixed "now": each
// case gives the days as dates, so that a period one day too long or a month off reads plainly.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "results/job_period.h"

namespace logger {
namespace {

// "2027-01-02 15:00" -> its seconds
Seconds at(const std::string& text) {
    // The fields are read at fixed character positions (year at 0, month at 5, day at 8, hour at
    // 11, minute at 14), so each part must be zero-padded; the separators between them are not
    // looked at. The result is dereferenced, so the text must name a real date and time. Seconds
    // are 0, which makes "23:59" a whole minute before midnight.
    return *calendar_seconds(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                             std::stoi(text.substr(8, 2)), std::stoi(text.substr(11, 2)),
                             std::stoi(text.substr(14, 2)), 0);
}

// "2026-12-28 to 2027-01-03": the first day and the day after the last.
std::string days(const Period& period) {
    // The end is printed as it is stored, exclusive: the range 1 May to 12 May reads "2023-05-01
    // to 2023-05-13".
    return day_text(period.from) + " to " + day_text(period.to);
}

struct PresetCase {
    PeriodPreset preset;
    std::string now;
    // Today counts as a whole day in the periods that run up to now. The last 30 days seen on 2
    // January end at 2027-01-03 and start at 2026-12-04: 28 days of December and 2 of January.
    std::string period;   // the first day, then the day after the last
    std::string previous; // the same
    std::string previous_name;
};

class PresetPeriods : public ::testing::TestWithParam<PresetCase> {};

// The period computed first is the one handed to previous_period, so a wrong period usually shows
// in both comparisons. The preset is passed along as well, because the days alone do not tell "the
// same days of last month" from "the previous 2 days".
TEST_P(PresetPeriods, AreTheDaysAroundNowAndThePeriodBeforeThem) {
    const PresetCase& c = GetParam();
    const auto period = preset_period(c.preset, at(c.now));
    ASSERT_TRUE(period);
    EXPECT_EQ(days(*period), c.period);
    const PreviousPeriod previous = previous_period(c.preset, *period);
    EXPECT_EQ(days(previous.period), c.previous);
    EXPECT_EQ(previous.name, c.previous_name);
}

// 2027-01-02 is a Saturday of the week 2026-W53, which began on Monday 28 December.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetPeriods,
    ::testing::Values(
        PresetCase{PeriodPreset::this_week, "2027-01-02 15:00", "2026-12-28 to 2027-01-03",
                   "2026-12-21 to 2026-12-27", "the same days of last week"},
        PresetCase{PeriodPreset::last_week, "2027-01-02 15:00", "2026-12-21 to 2026-12-28",
                   "2026-12-14 to 2026-12-21", "the week before"},
        PresetCase{PeriodPreset::this_month, "2027-01-02 15:00", "2027-01-01 to 2027-01-03",
                   "2026-12-01 to 2026-12-03", "the same days of last month"},
        // The month before has no 31st: the whole of it.
        PresetCase{PeriodPreset::this_month, "2027-03-31 23:59", "2027-03-01 to 2027-04-01",
                   "2027-02-01 to 2027-03-01", "the same days of last month"},
        PresetCase{PeriodPreset::last_month, "2027-01-02 15:00", "2026-12-01 to 2027-01-01",
                   "2026-11-01 to 2026-12-01", "the month before"},
        PresetCase{PeriodPreset::last_month, "2027-03-10 00:00", "2027-02-01 to 2027-03-01",
                   "2027-01-01 to 2027-02-01", "the month before"},
        PresetCase{PeriodPreset::last_30_days, "2027-01-02 00:00", "2026-12-04 to 2027-01-03",
                   "2026-11-04 to 2026-12-04", "the previous 30 days"},
        PresetCase{PeriodPreset::last_90_days, "2027-01-02 15:00", "2026-10-05 to 2027-01-03",
                   "2026-07-07 to 2026-10-05", "the previous 90 days"},
        PresetCase{PeriodPreset::this_year, "2027-01-02 15:00", "2027-01-01 to 2027-01-03",
                   "2026-01-01 to 2026-01-03", "the same days of last year"},
        // 60 days of a leap year's start against 60 days of the year before.
        PresetCase{PeriodPreset::this_year, "2028-02-29 08:00", "2028-01-01 to 2028-03-01",
                   "2027-01-01 to 2027-03-02", "the same days of last year"},
        PresetCase{PeriodPreset::last_year, "2027-01-02 15:00", "2026-01-01 to 2027-01-01",
                   "2025-01-01 to 2026-01-01", "the year before"}),
    [](const auto& param) {
        // GoogleTest does not accept hyphens in a test name, so "this-month" becomes "this_month".
        // The index keeps names unique where a preset has several cases: the two for this month
        // end in _2 and _3.
        std::string name(preset_name(param.param.preset));
        std::replace(name.begin(), name.end(), '-', '_');
        return name + "_" + std::to_string(param.index);
    });

TEST(Periods, AllAndACustomRangeHaveNoDaysOfTheirOwn) {
    // These two presets give no period whatever the moment is; the days of a custom range come
    // from day_range instead.
    EXPECT_FALSE(preset_period(PeriodPreset::all, at("2027-01-02 15:00")));
    EXPECT_FALSE(preset_period(PeriodPreset::custom, at("2027-01-02 15:00")));
}

TEST(Periods, ACustomRangeHoldsBothItsDaysWholeAndIsComparedWithAsManyDaysBefore) {
    // The hours of both arguments are dropped. The range starts at midnight of 1 May although
    // 17:00 was given, and ends at midnight after 12 May.
    const auto range = day_range(at("2023-05-01 17:00"), at("2023-05-12 00:00"));
    ASSERT_TRUE(range);
    EXPECT_EQ(days(*range), "2023-05-01 to 2023-05-13");
    EXPECT_TRUE(range->holds(at("2023-05-01 00:00")));
    EXPECT_TRUE(range->holds(at("2023-05-12 23:59")));
    // The end itself is outside, so periods that follow one another never share a second.
    EXPECT_FALSE(range->holds(at("2023-05-13 00:00")));
    EXPECT_FALSE(range->holds(at("2023-04-30 23:59")));
    const PreviousPeriod previous = previous_period(PeriodPreset::custom, *range);
    // From 1 May to 13 May is 12 days, and 12 days back from 1 May is 19 April; the earlier period
    // ends exactly where the range starts.
    EXPECT_EQ(days(previous.period), "2023-04-19 to 2023-05-01");
    EXPECT_EQ(previous.name, "the previous 12 days");

    // The second hour is earlier than the first, yet the range exists because days are compared,
    // not times. Below, one minute across midnight in the wrong direction is enough to give no
    // range.
    const auto one_day = day_range(at("2023-05-01 17:00"), at("2023-05-01 09:00"));
    ASSERT_TRUE(one_day);
    EXPECT_EQ(previous_period(PeriodPreset::custom, *one_day).name, "the previous 1 day");
    EXPECT_FALSE(day_range(at("2023-05-02 00:00"), at("2023-05-01 23:59")));
}

TEST(Periods, HaveTheNamesOfTheWindowAndOfTheCommandLine) {
    std::string labels, names;
    for (const PeriodPreset preset : period_presets()) {
        labels += std::string(preset_label(preset)) + "|";
        names += std::string(preset_name(preset)) + "|";
        // A custom range cannot be asked for by name, so its name does not lead back to the
        // preset; "custom" is among the unknown names below.
        if (preset != PeriodPreset::custom) {
            EXPECT_EQ(preset_named(preset_name(preset)), preset);
        }
    }
    EXPECT_EQ(labels, "All|This week|Last week|This month|Last month|Last 30 days|Last 90 days|"
                      "This year|Last year|Custom range|");
    EXPECT_EQ(names, "all|this-week|last-week|this-month|last-month|last-30-days|last-90-days|"
                     "this-year|last-year|custom|");
    // The match is exact: a capital, a left-out hyphen or a trailing space is enough for no
    // preset.
    for (const char* unknown : {"custom", "Last-Month", "lastmonth", "", "last-month "})
        EXPECT_FALSE(preset_named(unknown)) << unknown;
}

TEST(Periods, ReadDaysOnlyInTheirOneForm) {
    EXPECT_EQ(day_from_text("2023-05-01"), at("2023-05-01 00:00"));
    EXPECT_EQ(day_from_text("2024-02-29"), at("2024-02-29 00:00"));
    // Dates that the calendar lacks are refused along with other spellings. "2023-05-3a" is there
    // because a lenient number parser would stop at the letter and take it for the 3rd.
    for (const char* text : {"2023-02-29", "2023-13-01", "2023-05-00", "2023-5-1", "2023-05-01x",
                             "20230501", "2023/05/01", "", " 2023-05-01", "2023-05-3a"})
        EXPECT_FALSE(day_from_text(text)) << text;
}

TEST(Periods, OfAWeekAndOfAMonthAreTheirWholeDays) {
    // 2020-W53 runs into 2021; February of a leap year has 29 days.
    EXPECT_EQ(days(week_period({2020, 53})), "2020-12-28 to 2021-01-04");
    EXPECT_EQ(days(month_period({2024, 2})), "2024-02-01 to 2024-03-01");
    // The end of December has to carry into the next year.
    EXPECT_EQ(days(month_period({2026, 12})), "2026-12-01 to 2027-01-01");
}

// For reading, the last day is named rather than the day after it: the first range ends at
// 2027-01-01 but reads "31 Dec 2026". A period of a single day is written as one date.
TEST(Periods, ReadAsTheirDays) {
    EXPECT_EQ(period_text(*day_range(at("2026-12-01 00:00"), at("2026-12-31 00:00"))),
              "1 Dec 2026 to 31 Dec 2026");
    EXPECT_EQ(period_text(*day_range(at("2027-01-02 10:00"), at("2027-01-02 11:00"))),
              "2 Jan 2027");
}

} // namespace
} // namespace logger
