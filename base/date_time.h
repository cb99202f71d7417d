#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// Times as the job logs and the time-estimation logs give them, the calendar they are placed in
// (dates, ISO weeks, months), and durations as the statistics file and the panel show them.

namespace logger {

// Whole seconds; durations may be negative.
using Seconds = std::int64_t;

// Seconds since 1970-01-01 00:00:00 of a plain calendar date-time (no time zone), or no value
// when the date or the time does not exist (month 1-12, the month's days, hour 0-23,
// minute and second 0-59).
std::optional<Seconds> calendar_seconds(int year, int month, int day, int hour, int minute,
                                        int second);

// A plain calendar date-time, as the logs write it and a spreadsheet takes it.
struct CivilTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// The calendar date-time that many seconds after 1970-01-01 00:00:00.
CivilTime civil_time(Seconds since_epoch);

// The ISO 8601 week that holds a date-time: weeks start on Monday, and week 1 of a year is the
// week with its first Thursday.
struct IsoWeek {
    int year = 0;
    int week = 0;
    friend auto operator<=>(const IsoWeek&, const IsoWeek&) = default;
    // "2023-W05"
    std::string label() const;
    // With its Monday, for a person to place it: "2023-W18 (1 May)"
    std::string placed_label() const;
    // 2020-W53 -> 2021-W01, 2021-W52 -> 2022-W01
    IsoWeek next() const;
    // The week's first day, its Monday, at midnight: 2023-W18 -> 2023-05-01 00:00:00;
    // 2021-W01 -> 2021-01-04; 2020-W53 -> 2020-12-28.
    Seconds monday() const;
};
IsoWeek iso_week(Seconds since_epoch);

// "Jan" to "Dec" for 1 to 12.
const char* month_name(int month);

// The day of the month and the month of a time: "1 May".
std::string day_and_month(Seconds time);

// A calendar month.
struct CalendarMonth {
    int year = 0;
    int month = 0; // 1 to 12
    friend auto operator<=>(const CalendarMonth&, const CalendarMonth&) = default;
    // "2023-05"
    std::string label() const;
    CalendarMonth next() const;
};
CalendarMonth calendar_month(Seconds since_epoch);

// Whole days since 1970-01-01 and the second of the day, never negative, that make a time:
// value = days * 86400 + seconds. -1 -> {-1, 86399}.
struct DaySplit {
    Seconds days;
    Seconds seconds;
};
DaySplit split_days(Seconds value);

// '0:00:00', '2:05:07', '1 day, 1:00:00', '-1 day, 23:59:50'.
std::string duration_text(Seconds duration);

} // namespace logger
