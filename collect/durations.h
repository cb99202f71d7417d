#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/text_panel.h"
#include "domain/field_values.h"
#include "domain/job_record.h"

namespace logger {

struct TimeCalculation {
    std::optional<Seconds> duration; // no value when a time is missing
    Seconds total_time;
    Seconds start = 0; // what "StartTime" reads as, when there is a duration
    Seconds end = 0;   // what "End Time" reads as, when there is a duration
};

// The job's duration ("End Time" minus "StartTime") and the running total with it added.
// A missing time appends its message to the panel and gives no duration.
TimeCalculation real_time_calculation(const JobRecord& record, Seconds total_time,
                                      TextPanel& panel);

// The slice counts of a job record. "Total Slices" is read first, so that a bad total fails
// before the counts are looked at; an empty count or an absent field has no value.
struct SliceCounts {
    std::optional<std::int64_t> total;
    std::optional<std::int64_t> conductor;
    std::optional<std::int64_t> insulator;
};
SliceCounts read_slice_counts(const JobRecord& record);

// (conductor + insulator) / total slices, a count without a value counting 0.
double calculate_percentage(const SliceCounts& counts);

// The value stored as "Percentage": the share rounded to 4 places, times 100.
double stored_percentage(double share);

} // namespace logger
