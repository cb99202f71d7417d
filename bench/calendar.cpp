#include "bench/calendar.h"

#include <cstdio>

namespace logger::bench {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

void append_two(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

void append_four(std::string& out, int value) {
    append_two(out, value / 100);
    append_two(out, value % 100);
}

} // namespace

CivilTime civil_time(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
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
    const CivilTime t = civil_time(seconds);
    std::string out;
    append_four(out, t.year);
    out += '-';
    append_two(out, t.month);
    out += '-';
    append_two(out, t.day);
    out += "__";
    append_two(out, t.hour);
    out += '-';
    append_two(out, t.minute);
    out += '-';
    append_two(out, t.second);
    return out;
}

std::string date_text(std::int64_t seconds) {
    const CivilTime t = civil_time(seconds);
    std::string out;
    append_four(out, t.year);
    out += '-';
    append_two(out, t.month);
    out += '-';
    append_two(out, t.day);
    return out;
}

std::string compact_date_text(std::int64_t seconds) {
    const CivilTime t = civil_time(seconds);
    std::string out;
    append_four(out, t.year);
    append_two(out, t.month);
    append_two(out, t.day);
    return out;
}

void append_stamp(std::string& out, std::int64_t seconds) {
    const CivilTime t = civil_time(seconds);
    append_four(out, t.year);
    out += '-';
    append_two(out, t.month);
    out += '-';
    append_two(out, t.day);
    out += ' ';
    append_two(out, t.hour);
    out += ':';
    append_two(out, t.minute);
    out += ':';
    append_two(out, t.second);
}

std::string duration_text(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    char time_part[32];
    std::snprintf(time_part, sizeof time_part, "%d:%02d:%02d", static_cast<int>(rest / 3600),
                  static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60));
    if (days == 0) {
        return time_part;
    }
    const bool one = days == 1 || days == -1;
    return std::to_string(days) + (one ? " day, " : " days, ") + time_part;
}

std::uint16_t dos_date(const CivilTime& t) {
    return static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
}

std::uint16_t dos_time(const CivilTime& t) {
    return static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

} // namespace logger::bench
