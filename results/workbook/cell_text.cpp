#include "results/workbook/cell_text.h"

#include <algorithm>

#include "results/workbook_cells.h"

namespace logger::workbook {

std::size_t utf8_length(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string_view first_characters(std::string_view text, std::size_t characters) {
    if (text.size() <= characters)
        return text;
    std::size_t counted = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((text[at] & 0xC0) != 0x80 && ++counted > characters)
            return text.substr(0, at);
    }
    return text;
}

std::string_view cell_text(std::string_view text) {
    std::string_view cut = first_characters(text, cell_characters);
    // An escape takes seven bytes at most for one: a short text cannot grow past the limit.
    while (cut.size() * 7 > cell_characters) {
        const StoredText stored = stored_text(cut);
        const std::size_t length = stored.escaped ? utf8_length(stored.text) : utf8_length(cut);
        if (length <= cell_characters)
            break;
        // Fewer characters by the excess, or by the share of the limit where the excess is
        // larger still (a run of NULs); either way fewer than now.
        const std::size_t own = utf8_length(cut);
        const std::size_t excess = length - cell_characters;
        cut = first_characters(
            cut, std::max(own > excess ? own - excess : 0, own * cell_characters / length));
    }
    return cut;
}

} // namespace logger::workbook
