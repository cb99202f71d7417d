/*
 * Turns the texts of job log fields into numbers. The date-time and duration parsers move one
 * index through the text with read_digits and read_literal, so their calls must follow the order
 * of the text, and a parse counts only when the index ends at the text's end. A bad date-time or
 * whole number throws, while a text that is no duration gives an empty optional.
 */
#include "domain/field_values.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "base/ascii.h"
#include "base/excerpt.h"

namespace logger {
namespace {

// Reads min_digits to max_digits decimal digits at text[at], moving at past them.
template <typename Number = int>
std::optional<Number> read_digits(std::string_view text, std::size_t& at, std::size_t min_digits,
                                  std::size_t max_digits) {
    std::size_t count = 0;
    Number value = 0;
    // Digits beyond max_digits are left unread: "123" with a maximum of 2 gives 12 and leaves at
    // on the 3, where the caller's next literal or end check fails.
    while (count < max_digits && at < text.size() && is_digit(text[at])) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++count;
    }
    // Here at stays behind the digits already read, so a caller has to give up rather than try
    // another reading from at.
    if (count < min_digits)
        return std::nullopt;
    return value;
}

bool read_literal(std::string_view text, std::size_t& at, std::string_view literal) {
    // On a mismatch at does not move, so that another literal can be tried at the same place. At
    // the text's end substr gives an empty view, which matches no non-empty literal.
    if (text.substr(at, literal.size()) != literal)
        return false;
    at += literal.size();
    return true;
}

} // namespace

Seconds parse_job_datetime(std::string_view text) {
    std::size_t at = 0;
    // Each step runs only if the one before it succeeded, so one failure leaves all later values
    // empty and testing second covers the whole chain.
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
        // Digits in the right places may still form no date, so an empty result here falls through
        // to the same exception.
        if (const auto value = calendar_seconds(*year, *month, *day, *hour, *minute, *second))
            return *value;
    }
    throw std::invalid_argument("not a job date-time: '" + excerpt(text) + "'");
}

std::optional<Seconds> parse_duration_text(std::string_view text) {
    std::size_t at = 0;
    Seconds days = 0;
    // Only a text with a day part holds a comma; without one, days stays 0 and a leading minus is
    // refused by the hours.
    if (text.find(',') != std::string_view::npos) {
        const bool negative = read_literal(text, at, "-");
        // Twelve digits of days keep every sum below the limits of 64 bits.
        const auto count = read_digits<Seconds>(text, at, 1, 12);
        if (!count || !(read_literal(text, at, " days, ") || read_literal(text, at, " day, ")))
            return std::nullopt;
        days = negative ? -*count : *count;
    }
    const auto hours = read_digits(text, at, 1, 2);
    const bool colon1 = hours && read_literal(text, at, ":");
    const auto minutes = colon1 ? read_digits(text, at, 1, 2) : std::nullopt;
    const bool colon2 = minutes && read_literal(text, at, ":");
    const auto seconds = colon2 ? read_digits(text, at, 1, 2) : std::nullopt;
    if (!seconds || at != text.size())
        return std::nullopt;
    // Only the days carry the sign, the clock part always adds: "-1 day, 23:59:50" is -86400 +
    // 86390 = -10 seconds.
    const Seconds value = days * 86400 + *hours * 3600 + *minutes * 60 + *seconds;
    // Only the texts that duration_text writes: two-digit minutes and seconds, hours below a
    // day, "day" for one day only, no zero days written out.
    if (duration_text(value) != text)
        return std::nullopt;
    return value;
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
    // One sign at most is removed, so "+-5" fails the digit check below.
    if (negative || number.starts_with('+'))
        number.remove_prefix(1);
    // Checked before the conversion, because from_chars stops at the first other character and
    // would read "12a" as 12.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        throw fail("not a whole number");
    // The magnitude is read unsigned, so that the most negative number fits too.
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (result.ec != std::errc() || magnitude > (negative ? most + 1 : most))
        throw fail("whole number out of range");
    // Negating in unsigned arithmetic wraps instead of overflowing, so a magnitude of
    // 9223372036854775808 becomes the lowest 64-bit value.
    return negative ? static_cast<std::int64_t>(0 - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

} // namespace logger
