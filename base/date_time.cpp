/*
 * Converts calendar dates to seconds since 1970 and writes durations as text. Both work in days of
 * 86400 seconds, and durations are split so that only the day count can be negative.
 */
#include "base/date_time.h"

#include <chrono>

namespace logger {
namespace {

constexpr Seconds seconds_per_day = 86400;

// Floor division and its non-negative remainder, so that value = day * 86400 + second.
struct DaySplit {
    Seconds days;
    Seconds seconds;
};

DaySplit split_days(Seconds value) {
    Seconds days = value / seconds_per_day;
    Seconds seconds = value % seconds_per_day;
    // Division truncates towards zero: -10 gives 0 days and -10 seconds, corrected here to -1 day
    // and 86390 seconds.
    if (seconds < 0) {
        --days;
        seconds += seconds_per_day;
    }
    return {days, seconds};
}

// Needs a value from 0 to 99; minutes and seconds stay below 60.
std::string two_digits(Seconds value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

} // namespace

std::optional<Seconds> calendar_seconds(int year, int month, int day, int hour, int minute,
                                        int second) {
    // The Gregorian calendar as date-time readers know it: years 1 to 9999, no year 0.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The ranges above let 30 February through; ok() knows the length of each month, leap years
    // included.
    if (!date.ok())
        return std::nullopt;
    const Seconds days = std::chrono::sys_days(date).time_since_epoch().count();
    // 1970-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000.
    return days * seconds_per_day + hour * 3600 + minute * 60 + second;
}

std::string duration_text(Seconds duration) {
    const DaySplit split = split_days(duration);
    const Seconds hours = split.seconds / 3600;
    const Seconds minutes = split.seconds % 3600 / 60;
    const Seconds seconds = split.seconds % 60;
    std::string text =
        std::to_string(hours) + ":" + two_digits(minutes) + ":" + two_digits(seconds);
    if (split.days == 0)
        return text;
    // Both 1 and -1 take the singular, so -10 seconds reads "-1 day, 23:59:50".
    const bool one = split.days == 1 || split.days == -1;
    return std::to_string(split.days) + (one ? " day, " : " days, ") + text;
}

} // namespace logger
