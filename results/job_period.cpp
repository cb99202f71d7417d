/*
 * Computes spans of seconds for calendar periods and the earlier spans they are compared with.
 * Days and weeks are moved by plain arithmetic, while months and years go through the calendar
 * functions because their lengths differ. preset_period makes a period from a preset and the
 * present time; previous_period expects that period together with the same preset and steps back
 * from its start. Periods exclude their end, so neighbouring ones share a boundary without sharing
 * a job. One table supplies the order, labels and command-line names of the presets.
 */
#include "results/job_period.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace logger {
namespace {

// Holds for each day, since the times carry no time zone and so no change to or from summer time.
constexpr Seconds day = 86400;

struct PresetNames {
    PeriodPreset preset;
    std::string_view label;
    std::string_view name;
};

// Each enumerator needs a row here, because names_of dereferences its search result without
// testing for the end. The order of the rows is the order that period_presets returns.
constexpr std::array<PresetNames, 10> presets = {{
    {PeriodPreset::all, "All", "all"},
    {PeriodPreset::this_week, "This week", "this-week"},
    {PeriodPreset::last_week, "Last week", "last-week"},
    {PeriodPreset::this_month, "This month", "this-month"},
    {PeriodPreset::last_month, "Last month", "last-month"},
    {PeriodPreset::last_30_days, "Last 30 days", "last-30-days"},
    {PeriodPreset::last_90_days, "Last 90 days", "last-90-days"},
    {PeriodPreset::this_year, "This year", "this-year"},
    {PeriodPreset::last_year, "Last year", "last-year"},
    {PeriodPreset::custom, "Custom range", "custom"},
}};

const PresetNames& names_of(PeriodPreset preset) {
    return *std::find_if(presets.begin(), presets.end(),
                         [&](const PresetNames& names) { return names.preset == preset; });
}

// Drops the time of day: 100000 lies in day 1 and gives 86400.
Seconds start_of_day(Seconds time) {
    return split_days(time).days * day;
}

// The result is dereferenced unchecked, so the month must be from 1 to 12; its first day then
// exists.
Seconds month_start(int year, int month) {
    return *calendar_seconds(year, month, 1, 0, 0, 0);
}

// The first of the month `months` after (or before) the one of `time`.
Seconds month_start_after(Seconds time, int months) {
    const CivilTime at = civil_time(time);
    // Counting months from year 0 lets the step cross a year's end. One month before January 2027
    // is 2027 * 12 + 0 - 1 = 24323, which divides into 2026 with remainder 11: December 2026.
    const int index = at.year * 12 + (at.month - 1) + months;
    return month_start(index / 12, index % 12 + 1);
}

Seconds year_start(Seconds time, int years) {
    return month_start(civil_time(time).year + years, 1);
}

// The period's stretch again from the start of an earlier unit, cut where the period begins:
// the unit before it ends there.
Period same_days_of(Seconds earlier_start, const Period& period) {
    // On 10 March the stretch is 10 days, giving 1 to 10 February. On 30 March of a common year 30
    // days from 1 February would reach into March, so the end is cut to 1 March and no day is
    // counted in both periods.
    return {earlier_start, std::min(earlier_start + period.length(), period.from)};
}

std::string days_text(Seconds days) {
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

} // namespace

const std::vector<PeriodPreset>& period_presets() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<PeriodPreset> all = [] {
        std::vector<PeriodPreset> list;
        for (const PresetNames& names : presets)
            list.push_back(names.preset);
        return list;
    }();
    return all;
}

std::string_view preset_label(PeriodPreset preset) {
    return names_of(preset).label;
}

std::string_view preset_name(PeriodPreset preset) {
    return names_of(preset).name;
}

// A name alone cannot say which days a custom range covers, so that one row is passed over.
std::optional<PeriodPreset> preset_named(std::string_view name) {
    for (const PresetNames& names : presets)
        if (names.name == name && names.preset != PeriodPreset::custom)
            return names.preset;
    return std::nullopt;
}

std::optional<Period> preset_period(PeriodPreset preset, Seconds now) {
    const Seconds today = start_of_day(now);
    // Periods that include today end here, at the first second that no longer belongs to it.
    const Seconds tomorrow = today + day;
    const Seconds monday = iso_week(now).monday();
    switch (preset) {
    case PeriodPreset::this_week:
        return Period{monday, tomorrow};
    case PeriodPreset::last_week:
        return Period{monday - 7 * day, monday};
    case PeriodPreset::this_month:
        return Period{month_start_after(now, 0), tomorrow};
    case PeriodPreset::last_month:
        return Period{month_start_after(now, -1), month_start_after(now, 0)};
    case PeriodPreset::last_30_days:
        // Counted back from tomorrow, so that today is one of the 30 days and 29 come before it.
        return Period{tomorrow - 30 * day, tomorrow};
    case PeriodPreset::last_90_days:
        return Period{tomorrow - 90 * day, tomorrow};
    case PeriodPreset::this_year:
        return Period{year_start(now, 0), tomorrow};
    case PeriodPreset::last_year:
        return Period{year_start(now, -1), year_start(now, 0)};
    case PeriodPreset::all:
    case PeriodPreset::custom:
        break;
    }
    return std::nullopt;
}

std::optional<Period> day_range(Seconds first, Seconds last) {
    const Period period{start_of_day(first), start_of_day(last) + day};
    // A last day just before the first gives a length of zero and a still earlier one a negative
    // length; both are refused. The same day twice gives one day.
    if (period.to <= period.from)
        return std::nullopt;
    return period;
}

// The preset decides how far to step back, the period how long the stretch is. Only the start of
// the given period is moved by months or years, since that is a first of the month.
PreviousPeriod previous_period(PeriodPreset preset, const Period& period) {
    const Seconds length = period.length();
    switch (preset) {
    case PeriodPreset::this_week:
        // Both ends move by a week, so Monday to Wednesday is compared with Monday to Wednesday.
        return {{period.from - 7 * day, period.to - 7 * day}, "the same days of last week"};
    case PeriodPreset::last_week:
        return {{period.from - 7 * day, period.from}, "the week before"};
    case PeriodPreset::this_month: {
        const Seconds start = month_start_after(period.from, -1);
        return {same_days_of(start, period), "the same days of last month"};
    }
    case PeriodPreset::last_month:
        return {{month_start_after(period.from, -1), period.from}, "the month before"};
    case PeriodPreset::this_year: {
        const Seconds start = year_start(period.from, -1);
        return {same_days_of(start, period), "the same days of last year"};
    }
    case PeriodPreset::last_year:
        return {{year_start(period.from, -1), period.from}, "the year before"};
    case PeriodPreset::all:
    case PeriodPreset::last_30_days:
    case PeriodPreset::last_90_days:
    case PeriodPreset::custom:
        break;
    }
    // Periods without a calendar unit step back by their own length and end where the given one
    // begins. The name divides by whole days, so the length should be a multiple of a day.
    return {{period.from - length, period.from}, "the previous " + days_text(length / day)};
}

Period week_period(const IsoWeek& week) {
    return {week.monday(), week.monday() + 7 * day};
}

Period month_period(const CalendarMonth& month) {
    const CalendarMonth next = month.next();
    // Ends at the start of the next month, as a month has no fixed length.
    return {month_start(month.year, month.month), month_start(next.year, next.month)};
}

std::optional<Seconds> day_from_text(std::string_view text) {
    // The length is tested first, which keeps the fixed positions read below inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    // Start and length of the year, the month and the day within the text.
    const std::pair<std::size_t, std::size_t> spans[3] = {{0, 4}, {5, 2}, {8, 2}};
    for (int i = 0; i < 3; ++i)
        for (std::size_t at = spans[i].first; at < spans[i].first + spans[i].second; ++at) {
            // Only plain digits pass, so signs and spaces are refused. A well-formed date that
            // does not exist, such as 2023-02-30, is left to calendar_seconds.
            if (text[at] < '0' || text[at] > '9')
                return std::nullopt;
            parts[i] = parts[i] * 10 + (text[at] - '0');
        }
    return calendar_seconds(parts[0], parts[1], parts[2], 0, 0, 0);
}

std::string day_text(Seconds time) {
    const CivilTime at = civil_time(time);
    char text[16];
    // The remainders leave an ordinary date unchanged and limit the width of each number, so that
    // the text and its closing zero fit the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", at.year % 10000, at.month % 100,
                  at.day % 100);
    return text;
}

std::string period_text(const Period& period) {
    const auto date = [](Seconds time) {
        return day_and_month(time) + " " + std::to_string(civil_time(time).year);
    };
    // The end is exclusive, so the last day shown is one day earlier: an end of 3 Jan 2027 reads
    // as 2 Jan 2027.
    const Seconds last = period.to - day;
    if (last <= period.from)
        return date(period.from);
    return date(period.from) + " to " + date(last);
}

} // namespace logger
