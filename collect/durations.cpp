#include "collect/durations.h"

#include <charconv>
#include <chrono>
#include <limits>
#include <stdexcept>

#include "collect/excerpt.h"

namespace logger {

namespace {

constexpr Seconds seconds_per_day = 86400;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads min_digits to max_digits decimal digits at text[at], moving at past them.
std::optional<int> read_digits(std::string_view text, std::size_t& at, std::size_t min_digits,
                               std::size_t max_digits) {
    std::size_t count = 0;
    int value = 0;
    while (count < max_digits && at < text.size() && is_digit(text[at])) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    if (count < min_digits)
        return std::nullopt;
    return value;
}

bool read_literal(std::string_view text, std::size_t& at, std::string_view literal) {
    if (text.substr(at, literal.size()) != literal)
        return false;
    at += literal.size();
    return true;
}

// Floor division and its non-negative remainder, so that value = day * 86400 + second.
struct DaySplit {
    Seconds days;
    Seconds seconds;
};

DaySplit split_days(Seconds value) {
    Seconds days = value / seconds_per_day;
    Seconds seconds = value % seconds_per_day;
    if (seconds < 0) {
        --days;
        seconds += seconds_per_day;
    }
    return {days, seconds};
}

std::string two_digits(Seconds value) {
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// A count that may be left empty: empty or absent reads as 0.
std::int64_t optional_count(const JobRecord& record, std::string_view field) {
    const std::string text = record.text(field);
    return text.empty() ? 0 : parse_whole_number(field, text);
}

} // namespace

std::optional<Seconds> calendar_seconds(int year, int month, int day, int hour, int minute,
                                        int second) {
    // The Gregorian calendar as date-time readers know it: years 1 to 9999, no year 0.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    const Seconds days = std::chrono::sys_days(date).time_since_epoch().count();
    return days * seconds_per_day + hour * 3600 + minute * 60 + second;
}

Seconds parse_job_datetime(std::string_view text) {
    std::size_t at = 0;
    const auto year = read_digits(text, at, 4, 4);
    const bool dash1 = year && read_literal(text, at, "-");
    const auto month = dash1 ? read_digits(text, at, 1, 2) : std::nullopt;
    const bool dash2 = month && read_literal(text, at, "-");
    const auto day = dash2 ? read_digits(text, at, 1, 2) : std::nullopt;
    const bool underscores = day && read_literal(text, at, "__");
    const auto hour = underscores ? read_digits(text, at, 1, 2) : std::nullopt;
    const bool dash3 = hour && read_literal(text, at, "-");
    const auto minute = dash3 ? read_digits(text, at, 1, 2) : std::nullopt;
    const bool dash4 = minute && read_literal(text, at, "-");
    const auto second = dash4 ? read_digits(text, at, 1, 2) : std::nullopt;
    if (second && at == text.size()) {
        if (const auto value = calendar_seconds(*year, *month, *day, *hour, *minute, *second))
            return *value;
    }
    throw std::invalid_argument("not a job date-time: '" + excerpt(text) + "'");
}

std::int64_t parse_whole_number(std::string_view field, std::string_view text) {
    const auto fail = [&](const char* what) -> std::invalid_argument {
        return std::invalid_argument(std::string(what) + " in \"" + std::string(field) + "\": '" +
                                     excerpt(text) + "'");
    };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_ascii_space(text[begin]))
        ++begin;
    while (end > begin && is_ascii_space(text[end - 1]))
        --end;
    std::string_view number = text.substr(begin, end - begin);
    const bool negative = number.starts_with('-');
    if (negative || number.starts_with('+'))
        number.remove_prefix(1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        throw fail("not a whole number");
    // The magnitude is read unsigned, so that the most negative number fits too.
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (result.ec != std::errc() || magnitude > (negative ? most + 1 : most))
        throw fail("whole number out of range");
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

std::string duration_text(Seconds duration) {
    const DaySplit split = split_days(duration);
    const Seconds hours = split.seconds / 3600;
    const Seconds minutes = split.seconds % 3600 / 60;
    const Seconds seconds = split.seconds % 60;
    std::string text =
        std::to_string(hours) + ":" + two_digits(minutes) + ":" + two_digits(seconds);
    if (split.days == 0)
        return text;
    const bool one = split.days == 1 || split.days == -1;
    return std::to_string(split.days) + (one ? " day, " : " days, ") + text;
}

TimeCalculation real_time_calculation(const JobRecord& log_dict, Seconds total_time,
                                      TextPanel& panel) {
    const std::string end_text = log_dict.text("End Time");
    const std::string start_text = log_dict.text("StartTime");
    if (end_text.empty() || start_text.empty()) {
        // A job log may put a whole line into "File Name".
        panel.append("Start time or end time does not exist for project: " +
                     excerpt(log_dict.text("File Name")));
        return {std::nullopt, total_time};
    }
    // The end time is read first, so its failure is the one reported when both are bad.
    const Seconds end = parse_job_datetime(end_text);
    const Seconds start = parse_job_datetime(start_text);
    const Seconds duration = end - start;
    // The signed duration, so that the total is always the sum of the jobs' durations.
    return {duration, total_time + duration};
}

double calculate_percentage(const JobRecord& dictionary) {
    // The total is read first: a bad total fails before the counts are looked at.
    const std::int64_t total =
        dictionary.find("Total Slices") == nullptr
            ? 0
            : parse_whole_number("Total Slices", dictionary.text("Total Slices"));
    const std::int64_t conductor = optional_count(dictionary, "Conductor Slices");
    const std::int64_t insulator = optional_count(dictionary, "Insulator Slices");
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
