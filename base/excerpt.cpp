/*
 * Shortens a text by stepping through it one UTF-8 sequence at a time.
 */
#include "base/excerpt.h"

#include <algorithm>

#include "base/text_encoding.h"

namespace logger {

namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6"; // U+2026 in UTF-8

} // namespace

std::string excerpt(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++characters) {
        // Reached only with text left over, so exactly 200 characters stay whole and the 201st
        // brings the cut.
        if (characters == excerpt_characters)
            return std::string(text.substr(0, end)).append(ellipsis);
        // At least one byte, so that the loop always moves on.
        end += std::max<std::size_t>(utf8_sequence_length(text, end), 1);
    }
    return std::string(text);
}

} // namespace logger
