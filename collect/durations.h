#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/field_values.h"
#include "base/job_record.h"
#include "base/text_panel.h"

namespace logger {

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
