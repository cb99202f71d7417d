#pragma once

#include <string>
#include <string_view>

namespace logger {

// Whether `a` comes before `b` in the order of a spreadsheet's A to Z sort: letters without
// regard to case or accents ("Ätzen" beside "atzen", "Rezept Ü" before "Std"), spaces and
// punctuation before digits and digits before letters, other scripts after the Latin letters;
// texts that tie so are ordered by their bytes.
//   "back\slash" < "pitch" < "Quote \"Q\" 1" < "Rezept Ü" < "Std"
bool sorts_before(std::string_view a, std::string_view b);

// A text's place in that order as bytes: sorts_before(a, b) exactly when
// sort_bytes(a) < sort_bytes(b). Made once per text, it spares a sort the order's work in each
// of its comparisons.
std::string sort_bytes(std::string_view text);

} // namespace logger
