/*
 * Turns calendar date-times into seconds since 1970 and back, places such times in ISO weeks and
 * months, and words durations. Code that starts from a count of seconds goes through split_days,
 * directly or by way of civil_time, so that times before 1970 still land on the right day.
 * IsoWeek's next and monday work the other way, from a date known to lie in a certain week. No
 * time zone is applied and no state is kept.
 */
#include "base/date_time.h"

#include <chrono>
#include <string>

namespace logger {

namespace chrono = std::chrono;
namespace {

constexpr Seconds seconds_per_day = 86400;

// Right for 0 to 99 only: a larger or negative value would give characters that are not digits.
std::string two_digits(Seconds value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

} // namespace

DaySplit split_days(Seconds value) {
    Seconds days = value / seconds_per_day;
    Seconds seconds = value % seconds_per_day;
    // Division rounds toward zero, so a negative remainder belongs to the day before. An exact
    // -86400 has remainder 0 and stays {-1, 0}.
    if (seconds < 0) {
        --days;
        seconds += seconds_per_day;
    }
    return {days, seconds};
}

std::optional<Seconds> calendar_seconds(int year, int month, int day, int hour, int minute,
                                        int second) {
    // The Gregorian calendar as date-time readers know it: years 1 to 9999, no year 0.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const chrono::year_month_day date{chrono::year{year},
                                      chrono::month{static_cast<unsigned>(month)},
                                      chrono::day{static_cast<unsigned>(day)}};
    // Day 31 has passed the range check for every month; this refuses days the month lacks.
    // Without it, the conversion below would turn 2023-02-30 into March 2.
    if (!date.ok())
        return std::nullopt;
    const Seconds days = chrono::sys_days(date).time_since_epoch().count();
    return days * seconds_per_day + hour * 3600 + minute * 60 + second;
}

CivilTime civil_time(Seconds since_epoch) {
    const auto [days, second_of_day] = split_days(since_epoch);
    const chrono::year_month_day date{chrono::sys_days{chrono::days{days}}};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(second_of_day / 3600),
            static_cast<int>(second_of_day % 3600 / 60),
            static_cast<int>(second_of_day % 60)};
}

std::string IsoWeek::label() const {
    return std::to_string(year) + "-W" + two_digits(week);
}

std::string IsoWeek::placed_label() const {
    return label() + " (" + day_and_month(monday()) + ")";
}

const char* month_name(int month) {
    static constexpr const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The month is used as an index, so it must lie in 1 to 12, as civil_time's months do.
    return names[month - 1];
}

std::string day_and_month(Seconds time) {
    const CivilTime date = civil_time(time);
    return std::to_string(date.day) + " " + month_name(date.month);
}

IsoWeek IsoWeek::next() const {
    // December 28 always lies in its year's last week.
    const chrono::sys_days december_28{chrono::year{year} / chrono::December / 28};
    // Gives 52 or 53, so 2020-W52 goes on to W53 while 2021-W52 goes on to 2022-W01.
    const int weeks_in_year =
        iso_week(december_28.time_since_epoch().count() * seconds_per_day).week;
    return week < weeks_in_year ? IsoWeek{year, week + 1} : IsoWeek{year + 1, 1};
}

Seconds IsoWeek::monday() const {
    // January 4 always lies in week 1.
    const chrono::sys_days january_4{chrono::year{year} / chrono::January / 4};
    const auto weekday = chrono::weekday{january_4}.iso_encoding(); // Monday 1 .. Sunday 7
    const chrono::sys_days first_monday = january_4 - chrono::days{weekday - 1};
    // For 2023-W18, January 4 is a Wednesday, so week 1 starts on January 2, and 17 weeks later is
    // May 1.
    return (first_monday + chrono::weeks{week - 1}).time_since_epoch().count() * seconds_per_day;
}

std::string CalendarMonth::label() const {
    return std::to_string(year) + "-" + two_digits(month);
}

CalendarMonth CalendarMonth::next() const {
    return month == 12 ? CalendarMonth{year + 1, 1} : CalendarMonth{year, month + 1};
}

CalendarMonth calendar_month(Seconds since_epoch) {
    const CivilTime time = civil_time(since_epoch);
    return {time.year, time.month};
}

IsoWeek iso_week(Seconds since_epoch) {
    const chrono::sys_days day{chrono::days{split_days(since_epoch).days}};
    // The Thursday of the same Monday-to-Sunday week decides the year the week belongs to.
    const auto monday_based = chrono::weekday{day}.iso_encoding(); // Monday 1 .. Sunday 7
    // Friday 2021-01-01 gives Thursday 2020-12-31, which is 365 days after January 1, 2020: 365 /
    // 7 + 1 makes it 2020-W53.
    const chrono::sys_days thursday = day + chrono::days{4 - static_cast<int>(monday_based)};
    const chrono::year year = chrono::year_month_day{thursday}.year();
    const chrono::sys_days first_day{year / chrono::January / 1};
    return {static_cast<int>(year), static_cast<int>((thursday - first_day).count() / 7 + 1)};
}

std::string duration_text(Seconds duration) {
    // The sign stays with the days alone, and the clock part counts forward from there: -10 splits
    // into -1 day and 86390 seconds, shown as "-1 day, 23:59:50".
    const DaySplit split = split_days(duration);
    const Seconds hours = split.seconds / 3600;
    const Seconds minutes = split.seconds % 3600 / 60;
    const Seconds seconds = split.seconds % 60;
    std::string text =
        std::to_string(hours) + ":" + two_digits(minutes) + ":" + two_digits(seconds);
    if (split.days == 0)
        return text;
    const bool one = split.days == 1 || split.days == -1;
    return std::to_string(split.days) + (one ? " day, " : " days, ") + text;
}

} // namespace logger
