#pragma once

#include <cstdint>
#include <string_view>

#include "base/date_time.h"

// Values read from a job's fields, as the run and the statistics workbook both read them.

namespace logger {

// Reads a job date-time "%Y-%m-%d__%H-%M-%S" (four-digit year, one or two digits for the rest,
// nothing before or after). Throws std::invalid_argument quoting the text (an excerpt).
Seconds parse_job_datetime(std::string_view text);

// Reads a whole number: optional surrounding ASCII white space, optional sign, decimal digits.
// Throws std::invalid_argument naming the field and quoting its text (an excerpt), also past
// 64 bits.
std::int64_t parse_whole_number(std::string_view field, std::string_view text);

} // namespace logger
