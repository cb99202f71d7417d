#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/date_time.h"

// Values read from the texts of a job log's fields.

namespace logger {

// Reads a job date-time "%Y-%m-%d__%H-%M-%S" (four-digit year, one or two digits for the rest,
// nothing before or after). Throws std::invalid_argument quoting the text (an excerpt).
Seconds parse_job_datetime(std::string_view text);

// The seconds that a duration text stands for, exactly as duration_text writes them
// ('2:05:07', '1 day, 1:00:00', '-1 day, 23:59:50'); no value for any other text.
std::optional<Seconds> parse_duration_text(std::string_view text);

// Reads a whole number: optional surrounding ASCII white space, optional sign, decimal digits.
// Throws std::invalid_argument naming the field and quoting its text (an excerpt), also past
// 64 bits.
std::int64_t parse_whole_number(std::string_view field, std::string_view text);

} // namespace logger
