/*
 * Turns a count of seconds into calendar fields and back, and puts those fields into text and zip
 * header form. The text functions go through civil_text, which splits the seconds with civil_time;
 * dates and day numbers are matched by arithmetic on 400-year eras of 146097 days.
 */
#include "bench/calendar.h"

#include <cstdio>

namespace logger::bench {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t days_from_civil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01: y 1969, era 4,
    // yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const auto doy = static_cast<unsigned>((153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March as 0, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// The fields of a moment written by a printf format that takes year, month, day, hour, minute
// and second in that order (a format may stop early).
std::string civil_text(std::int64_t seconds, const char* format) {
    const CivilTime t = civil_time(seconds);
    char text[48];
    std::snprintf(text, sizeof text, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

} // namespace

CivilTime civil_time(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division rounds toward zero, so moments before 1970 need a step back: -1 becomes day -1 and
    // second 86399, that is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilTime t{};
    civil_from_days(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::int64_t seconds_of(int year, int month, int day, int hour, int minute, int second) {
    return days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string job_time_text(std::int64_t seconds) {
    return civil_text(seconds, "%04d-%02d-%02d__%02d-%02d-%02d");
}

std::string date_text(std::int64_t seconds) {
    return civil_text(seconds, "%04d-%02d-%02d");
}

std::string compact_date_text(std::int64_t seconds) {
    return civil_text(seconds, "%04d%02d%02d");
}

void append_stamp(std::string& out, std::int64_t seconds) {
    out += civil_text(seconds, "%04d-%02d-%02d %02d:%02d:%02d");
}

std::uint16_t dos_date(const CivilTime& t) {
    // Seven bits hold the years 1980 to 2107; 2010-01-04 gives 30 * 512 + 1 * 32 + 4 = 15396.
    return static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
}

std::uint16_t dos_time(const CivilTime& t) {
    // Counts in steps of two seconds: 59 is stored as 29, so odd seconds are lost.
    return static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

} // namespace logger::bench
