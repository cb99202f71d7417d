#pragma once

#include <string_view>

namespace logger {

// Whether `a` comes before `b` in the order of a spreadsheet's A to Z sort: letters without
// regard to case or accents ("Ätzen" beside "atzen", "Rezept Ü" before "Std"), spaces and
// punctuation before digits and digits before letters, other scripts after the Latin letters;
// texts that tie so are ordered by their bytes.
//   "back\slash" < "pitch" < "Quote \"Q\" 1" < "Rezept Ü" < "Std"
bool sorts_before(std::string_view a, std::string_view b);

} // namespace logger
