#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "base/date_time.h"

namespace logger::testing {

// Times for fixtures of job logs, by the standard library's calendar rather than the one under
// test.

// Seconds of a calendar day at midnight: day(2026, 12, 20).
inline Seconds day(int year, int month, int date) {
    const std::chrono::sys_days days{std::chrono::year{year} / month / date};
    return days.time_since_epoch().count() * Seconds{86400};
}

// "2026-12-20__10-00-00", as the job logs write their times.
inline std::string log_time(Seconds time) {
    namespace chrono = std::chrono;
    const chrono::sys_seconds at{chrono::seconds{time}};
    const chrono::sys_days days = chrono::floor<chrono::days>(at);
    const chrono::year_month_day date{days};
    const chrono::hh_mm_ss clock{at - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u__%02d-%02d-%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text;
}

} // namespace logger::testing
