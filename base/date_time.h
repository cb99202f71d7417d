#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Times as the job logs and the time-estimation logs give them, and durations as the statistics
// file and the panel show them.

namespace logger {

// Whole seconds; durations may be negative.
using Seconds = std::int64_t;

// Seconds since 1970-01-01 00:00:00 of a plain calendar date-time (no time zone), or no value
// when the date or the time does not exist (month 1-12, the month's days, hour 0-23,
// minute and second 0-59).
std::optional<Seconds> calendar_seconds(int year, int month, int day, int hour, int minute,
                                        int second);

// '0:00:00', '2:05:07', '1 day, 1:00:00', '-1 day, 23:59:50'.
std::string duration_text(Seconds duration);

} // namespace logger
