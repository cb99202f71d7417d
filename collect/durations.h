#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "collect/job_record.h"
#include "collect/text_panel.h"

namespace logger {

// Whole seconds; durations may be negative.
using Seconds = std::int64_t;

// Seconds since 1970-01-01 00:00:00 of a plain calendar date-time (no time zone), or no value
// when the date or the time does not exist (month 1-12, the month's days, hour 0-23,
// minute and second 0-59).
std::optional<Seconds> calendar_seconds(int year, int month, int day, int hour, int minute,
                                        int second);

// Reads a job date-time "%Y-%m-%d__%H-%M-%S" (four-digit year, one or two digits for the rest,
// nothing before or after). Throws std::invalid_argument quoting the text (an excerpt).
Seconds parse_job_datetime(std::string_view text);

// Reads a whole number: optional surrounding ASCII white space, optional sign, decimal digits.
// Throws std::invalid_argument naming the field and quoting its text (an excerpt), also past
// 64 bits.
std::int64_t parse_whole_number(std::string_view field, std::string_view text);

// '0:00:00', '2:05:07', '1 day, 1:00:00', '-1 day, 23:59:50'.
std::string duration_text(Seconds duration);

struct TimeCalculation {
    std::optional<Seconds> duration; // no value when a time is missing
    Seconds total_time;
};

// The job's duration ("End Time" minus "StartTime") and the running total with it added.
// A missing time appends its message to the panel and gives no duration.
TimeCalculation real_time_calculation(const JobRecord& log_dict, Seconds total_time,
                                      TextPanel& panel);

// (conductor + insulator) / total slices.
double calculate_percentage(const JobRecord& dictionary);

// The value stored as "Percentage": the share rounded to 4 places, times 100.
double stored_percentage(double share);

} // namespace logger
