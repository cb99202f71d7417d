#include "bench/archive_dates.h"

#include <cstdio>

namespace logger::bench {
namespace {

// The fields of a moment written by a printf format that takes year, month, day, hour, minute
// and second in that order (a format may stop early).
std::string civil_text(std::int64_t seconds, const char* format) {
    const CivilTime t = civil_time(seconds);
    char text[48];
    std::snprintf(text, sizeof text, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

} // namespace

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
    return static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
}

std::uint16_t dos_time(const CivilTime& t) {
    return static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

} // namespace logger::bench
