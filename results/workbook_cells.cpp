#include "results/workbook_cells.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/kept_texts.h"

namespace logger {
namespace {

Cell text_cell(const std::string& text) {
    Cell cell;
    if (!text.empty()) {
        cell.kind = Cell::Kind::text;
        cell.text = text;
    }
    return cell;
}

Cell number_cell(Cell::Kind kind, double number) {
    Cell cell;
    cell.kind = kind;
    cell.number = number;
    return cell;
}

// The cells of the values that the collection run keeps beside the texts.
struct CellOf {
    std::string_view field;

    Cell operator()(const std::string& text) const { return text_cell(text); }
    Cell operator()(NoRecipe) const { return text_cell(kept_texts::no_recipe); }
    Cell operator()(double number) const {
        if (field == "Percentage")
            return number_cell(Cell::Kind::number, number);
        return text_cell(number_text(number));
    }
    Cell operator()(const DateTime& time) const {
        const CivilTime civil = civil_time(time.seconds);
        if (civil.year < 1900)
            return text_cell(time.text);
        Cell cell;
        cell.kind = Cell::Kind::date_time;
        cell.date_time = civil;
        return cell;
    }
    Cell operator()(const Duration& duration) const {
        if (duration.seconds < 0)
            return text_cell(duration.text);
        return number_cell(Cell::Kind::duration, static_cast<double>(duration.seconds));
    }
    Cell operator()(const Count& count) const {
        // A double holds every whole number up to 2^53 exactly. A text that says more than the
        // number ("0193", "+1633", " 96") stays text, as the log wrote it.
        constexpr std::int64_t exact = std::int64_t{1} << 53;
        if (count.count < -exact || count.count > exact ||
            count.text != std::to_string(count.count))
            return text_cell(count.text);
        return number_cell(Cell::Kind::number, static_cast<double>(count.count));
    }
};

} // namespace

Cell job_cell(std::string_view field, const FieldValue& value) {
    return std::visit(CellOf{field}, value);
}

bool typed_field(std::string_view field) {
    return field == "StartTime" || field == "End Time" || field == "Initial Time Estimation" ||
           field == "Time spent" || field == "Insulator Slices" || field == "Conductor Slices" ||
           field == "Total Slices" || field == "Percentage";
}

std::optional<double> plain_number(std::string_view text) {
    constexpr std::size_t shown_whole = 11;
    if (text.empty() || text.size() > shown_whole)
        return std::nullopt;
    std::size_t at = text[0] == '-' ? 1 : 0;
    const std::size_t whole = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == whole || (text[whole] == '0' && at - whole > 1))
        return std::nullopt;
    if (at < text.size()) {
        if (text[at] != '.' || at + 1 == text.size() || text.back() == '0')
            return std::nullopt;
        for (++at; at < text.size(); ++at)
            if (text[at] < '0' || text[at] > '9')
                return std::nullopt;
    }
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (number == 0 && whole == 1)
        return std::nullopt; // "-0" would be shown as 0
    return number;
}

namespace {

// The control characters that an XML text cannot hold as they are: all below U+0020 but the tab
// and the line feed. The workbook holds them as escapes.
bool is_escaped_control(char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n';
}

// The one of them that a C string cannot carry to the workbook's writer, which escapes the
// others itself.
bool is_escaped_here(char c) {
    return c == '\0';
}

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

StoredText stored_text(std::string_view text) {
    // Whether the underscore at `at` would start "_xHHHH_" in the stored text: some readers take
    // a capital X as well, and the closing underscore may be the one that starts a control
    // character's escape.
    const auto starts_escape = [&](std::size_t at) {
        return text.size() - at >= 7 && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
               is_hex(text[at + 2]) && is_hex(text[at + 3]) && is_hex(text[at + 4]) &&
               is_hex(text[at + 5]) && (text[at + 6] == '_' || is_escaped_control(text[at + 6]));
    };
    StoredText stored;
    // Most texts have nothing to escape: they are stored as they are, without a copy.
    if (std::none_of(text.begin(), text.end(),
                     [](char c) { return c == '_' || is_escaped_here(c); }))
        return stored;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (is_escaped_here(c)) {
            static constexpr char digits[] = "0123456789ABCDEF";
            const auto code = static_cast<unsigned char>(c);
            stored.text += "_x00";
            stored.text += digits[code >> 4];
            stored.text += digits[code & 0xF];
            stored.text += '_';
            stored.escaped = true;
            continue;
        }
        if (c == '_' && starts_escape(at)) {
            // "_x005F_" is the underscore itself; this one closes it.
            stored.text += "_x005F";
            stored.escaped = true;
        }
        stored.text += c;
    }
    if (!stored.escaped)
        stored.text.clear();
    return stored;
}

} // namespace logger
