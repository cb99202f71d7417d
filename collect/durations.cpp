#include "collect/durations.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "base/ascii.h"
#include "base/excerpt.h"
#include "base/kept_texts.h"

namespace logger {

namespace {

// A count that may be left empty: empty or absent has no value.
std::optional<std::int64_t> optional_count(const JobRecord& record, std::string_view field) {
    const std::string text = record.text(field);
    if (text.empty())
        return std::nullopt;
    return parse_whole_number(field, text);
}

} // namespace

TimeCalculation real_time_calculation(const JobRecord& record, Seconds total_time,
                                      TextPanel& panel) {
    const std::string end_text = record.text("End Time");
    const std::string start_text = record.text("StartTime");
    if (end_text.empty() || start_text.empty()) {
        // A job log may put a whole line into "File Name".
        panel.append(kept_texts::no_start_or_end_time + excerpt(record.text("File Name")));
        return {std::nullopt, total_time};
    }
    // The end time is read first, so its failure is the one reported when both are bad.
    const Seconds end = parse_job_datetime(end_text);
    const Seconds start = parse_job_datetime(start_text);
    const Seconds duration = end - start;
    // The signed duration, so that the total is always the sum of the jobs' durations.
    return {duration, total_time + duration, start, end};
}

SliceCounts read_slice_counts(const JobRecord& record) {
    SliceCounts counts;
    // Present, the total must be a number even when empty.
    if (record.find("Total Slices") != nullptr)
        counts.total = parse_whole_number("Total Slices", record.text("Total Slices"));
    counts.conductor = optional_count(record, "Conductor Slices");
    counts.insulator = optional_count(record, "Insulator Slices");
    return counts;
}

double calculate_percentage(const SliceCounts& counts) {
    const std::int64_t total = counts.total.value_or(0);
    const std::int64_t conductor = counts.conductor.value_or(0);
    const std::int64_t insulator = counts.insulator.value_or(0);
    if (total == 0)
        throw std::invalid_argument("Total number of slices is 0.");
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    if ((insulator > 0 && conductor > most - insulator) ||
        (insulator < 0 && conductor < least - insulator))
        return static_cast<double>((static_cast<long double>(conductor) + insulator) / total);
    // Counts below 2^53 convert exactly, so this is the correctly rounded quotient.
    return static_cast<double>(conductor + insulator) / static_cast<double>(total);
}

double stored_percentage(double share) {
    // Fixed notation with 4 places rounds the exact binary value to the nearest four-place
    // decimal, ties to even; reading it back gives the double of that decimal.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, share, std::chars_format::fixed, 4);
    if (written.ec != std::errc())
        throw std::out_of_range("slice share too large to store: " + std::to_string(share));
    double rounded = 0;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded * 100;
}

} // namespace logger
