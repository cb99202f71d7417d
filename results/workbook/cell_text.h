#pragma once

#include <cstddef>
#include <string_view>

// A cell's text counted and cut by its characters: every byte that does not continue a UTF-8
// sequence starts one, a stray continuation byte counts for none. (A message's excerpt,
// base/excerpt.h, counts whole sequences and a byte that starts none as one: the two differ on
// text that is not UTF-8, and each keeps its own.)

namespace logger::workbook {

// The most characters a spreadsheet cell holds.
inline constexpr std::size_t cell_characters = 32767;

// "Gr\xC3\xB6\xC3\x9F" "e" -> 5
std::size_t utf8_length(std::string_view text);

// The first `characters` characters of the text, or all of it; a sequence is never cut.
std::string_view first_characters(std::string_view text, std::size_t characters);

// The text cut after the cell's limit of characters, counted on the text itself; statistics.csv
// keeps it whole. The writer counts them on what it is handed, where each escape made for it (a
// NUL, an escape-like underscore) takes seven: a text with so many of them is cut further, so
// that the writer never refuses a cell.
std::string_view cell_text(std::string_view text);

} // namespace logger::workbook
