#pragma once

#include <string>
#include <string_view>

namespace logger {

// Text as a search compares it: UTF-8 folded so that case and accents do not count. ASCII and
// the Latin-1 and Latin Extended-A letters go to their base letters in lower case (ß → "ss",
// Æ → "ae", Þ → "th"), combining marks are dropped, Greek and Cyrillic capitals become small
// letters. Everything else, invalid bytes too, stays byte for byte. Independent of any locale.
//   folded_text("Café Größe") == "cafe grosse";  folded_text("ÅNGSTRÖM") == "angstrom"
std::string folded_text(std::string_view utf8);
// A search folds its texts once and compares the folded ones:
//   folded_text("Filter Bank Café").find(folded_text("CAFE")) != npos

} // namespace logger
