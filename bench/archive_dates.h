#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"

namespace logger::bench {

// The texts of plain calendar date-times (seconds since 1970-01-01 00:00:00, no time zone, no
// daylight saving) as the printer writes them, and as a zip member header holds them.

// "%Y-%m-%d__%H-%M-%S", the form of "StartTime" and "End Time" and of the file names.
std::string job_time_text(std::int64_t seconds);
// "%Y-%m-%d", the date alone.
std::string date_text(std::int64_t seconds);
// "%Y%m%d".
std::string compact_date_text(std::int64_t seconds);
// Appends "%Y-%m-%d %H:%M:%S", the stamp of a time-estimation line.
void append_stamp(std::string& out, std::int64_t seconds);

// The date and time fields of a zip member header.
std::uint16_t dos_date(const CivilTime& t);
std::uint16_t dos_time(const CivilTime& t);

} // namespace logger::bench
