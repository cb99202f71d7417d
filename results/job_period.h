#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace logger {

// The periods that the window and collect_logs narrow the jobs to, judged by each job's start
// in the PC's calendar (the job logs' own clock, without a time zone).

// Whole days: from the start of the first to the start of the day after the last.
struct Period {
    Seconds from = 0;
    Seconds to = 0;
    bool holds(Seconds time) const { return from <= time && time < to; }
    Seconds length() const { return to - from; }
    friend bool operator==(const Period&, const Period&) = default;
};

enum class PeriodPreset {
    all,
    this_week,
    last_week,
    this_month,
    last_month,
    last_30_days,
    last_90_days,
    this_year,
    last_year,
    custom, // from one day to another, both included
};

// Every preset, in the order the window offers them.
const std::vector<PeriodPreset>& period_presets();

// "All", "This week", ..., "Last 90 days", "This year", "Last year", "Custom range".
std::string_view preset_label(PeriodPreset preset);
// "all", "this-week", ..., "last-year", "custom": the command line's names.
std::string_view preset_name(PeriodPreset preset);
// The preset of a command-line name; none for one it does not know ("custom" included).
std::optional<PeriodPreset> preset_named(std::string_view name);

// The days of a preset around `now` (local calendar time): this week, month or year from its
// first day to today; last week, month or year whole; the last 30 or 90 days today and the days
// before it. None for All and Custom range.
//   this_month at 2027-01-02 15:00 -> 2027-01-01 00:00 to 2027-01-03 00:00
//   last_month at 2027-01-02 15:00 -> 2026-12-01 00:00 to 2027-01-01 00:00
//   last_30_days at 2027-01-02 15:00 -> 2026-12-04 00:00 to 2027-01-03 00:00
std::optional<Period> preset_period(PeriodPreset preset, Seconds now);

// The days from `first` to `last`, both included, each given by any time of that day; none
// when the last comes before the first.
std::optional<Period> day_range(Seconds first, Seconds last);

// The period that a period is compared with, and how the comparison names it:
//   this week (Monday to today) -> the same days of last week, "the same days of last week"
//   last month -> the month before, "the month before"
//   the last 30 days -> the 30 days before them, "the previous 30 days"
//   a custom range of 12 days -> the 12 days before it, "the previous 12 days"
// A month or year to date whose day the month or year before lacks ends with that month or
// year (31 March's month to date is compared with the whole of February).
struct PreviousPeriod {
    Period period;
    std::string name;
};
PreviousPeriod previous_period(PeriodPreset preset, const Period& period);

// The days of a week, Monday to Sunday, and of a calendar month.
Period week_period(const IsoWeek& week);
Period month_period(const CalendarMonth& month);

// The first day of a date text "2023-05-01", at midnight; none for any other text (a day that
// does not exist, another form, trailing characters).
std::optional<Seconds> day_from_text(std::string_view text);

// "2023-05-01"
std::string day_text(Seconds time);

// How a period reads beside its preset: "1 Dec 2026 to 31 Dec 2026", "2 Jan 2027" for one day.
std::string period_text(const Period& period);

} // namespace logger
