#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/job_record.h"
#include "base/text_panel.h"

namespace logger {

// Reads a job date-time "%Y-%m-%d__%H-%M-%S" (four-digit year, one or two digits for the rest,
// nothing before or after). Throws std::invalid_argument quoting the text (an excerpt).
Seconds parse_job_datetime(std::string_view text);

// Reads a whole number: optional surrounding ASCII white space, optional sign, decimal digits.
// Throws std::invalid_argument naming the field and quoting its text (an excerpt), also past
// 64 bits.
std::int64_t parse_whole_number(std::string_view field, std::string_view text);

struct TimeCalculation {
    std::optional<Seconds> duration; // no value when a time is missing
    Seconds total_time;
};

// The job's duration ("End Time" minus "StartTime") and the running total with it added.
// A missing time appends its message to the panel and gives no duration.
TimeCalculation real_time_calculation(const JobRecord& record, Seconds total_time,
                                      TextPanel& panel);

// (conductor + insulator) / total slices.
double calculate_percentage(const JobRecord& record);

// The value stored as "Percentage": the share rounded to 4 places, times 100.
double stored_percentage(double share);

} // namespace logger
