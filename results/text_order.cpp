#include "results/text_order.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace logger {
namespace {

// Weights of one character, by class: spaces and punctuation, digits, Latin letters, the rest.
constexpr std::uint32_t punctuation = 0x100;
// The ranges must not overlap: punctuation stays below 0x200, '0' to '9' give 0x1030 to 0x1039,
// and 'a' to 'z' give 0x2061 to 0x207A.
constexpr std::uint32_t digit = 0x1000;
constexpr std::uint32_t letter = 0x2000;
constexpr std::uint32_t other = 0x10000;

// The next code point of UTF-8 text from `at` on; a byte that starts no valid sequence is taken
// on its own.
std::uint32_t next_code_point(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    // The length is checked before any further byte is read, so a sequence cut off by the text's
    // end counts as single bytes.
    if (length == 1 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return lead;
    }
    // The mask keeps the lead byte's payload bits. "Ä" is C3 84: 0xC3 & 0x1F is 3, and 3 << 6 | 4
    // is 0xC4.
    std::uint32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + static_cast<std::size_t>(i)) & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so that the byte that broke the sequence is read
            // afresh.
            ++at;
            return lead;
        }
        code = (code << 6) | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// The base letters of an accented Latin letter (U+00C0 to U+017F), lower case; empty for a
// character that is none.
std::string_view base_letters(std::uint32_t code) {
    struct Range {
        std::uint32_t first, last;
        std::string_view base;
    };
    // Both ends are inclusive. The gaps at 0xD7 and 0xF7 are the signs × and ÷, which weigh as
    // punctuation.
    static constexpr Range ranges[] = {
        {0xC0, 0xC5, "a"},   {0xC6, 0xC6, "ae"},   {0xC7, 0xC7, "c"},   {0xC8, 0xCB, "e"},
        {0xCC, 0xCF, "i"},   {0xD0, 0xD0, "d"},    {0xD1, 0xD1, "n"},   {0xD2, 0xD6, "o"},
        {0xD8, 0xD8, "o"},   {0xD9, 0xDC, "u"},    {0xDD, 0xDD, "y"},   {0xDE, 0xDE, "th"},
        {0xDF, 0xDF, "ss"},  {0xE0, 0xE5, "a"},    {0xE6, 0xE6, "ae"},  {0xE7, 0xE7, "c"},
        {0xE8, 0xEB, "e"},   {0xEC, 0xEF, "i"},    {0xF0, 0xF0, "d"},   {0xF1, 0xF1, "n"},
        {0xF2, 0xF6, "o"},   {0xF8, 0xF8, "o"},    {0xF9, 0xFC, "u"},   {0xFD, 0xFD, "y"},
        {0xFE, 0xFE, "th"},  {0xFF, 0xFF, "y"},    {0x100, 0x105, "a"}, {0x106, 0x10D, "c"},
        {0x10E, 0x111, "d"}, {0x112, 0x11B, "e"},  {0x11C, 0x123, "g"}, {0x124, 0x127, "h"},
        {0x128, 0x131, "i"}, {0x132, 0x133, "ij"}, {0x134, 0x135, "j"}, {0x136, 0x138, "k"},
        {0x139, 0x142, "l"}, {0x143, 0x14B, "n"},  {0x14C, 0x151, "o"}, {0x152, 0x153, "oe"},
        {0x154, 0x159, "r"}, {0x15A, 0x161, "s"},  {0x162, 0x167, "t"}, {0x168, 0x173, "u"},
        {0x174, 0x175, "w"}, {0x176, 0x178, "y"},  {0x179, 0x17E, "z"}, {0x17F, 0x17F, "s"},
    };
    for (const Range& range : ranges)
        if (code >= range.first && code <= range.last)
            return range.base;
    return {};
}

// Each character's weights, in the text's order, handed to `take`.
template <typename Take> void each_weight(std::string_view text, Take take) {
    for (std::size_t at = 0; at < text.size();) {
        const std::uint32_t code = next_code_point(text, at);
        if (code >= 'A' && code <= 'Z')
            take(letter + code - 'A' + 'a');
        else if (code >= 'a' && code <= 'z')
            take(letter + code);
        else if (code >= '0' && code <= '9')
            take(digit + code);
        else if (const std::string_view base = base_letters(code); !base.empty())
            for (const char c : base)
                take(letter + static_cast<unsigned char>(c));
        else if (code < 0x100)
            take(punctuation + code);
        else
            take(other + code);
    }
}

// The text as a list of weights, compared one after the other.
std::vector<std::uint32_t> weights(std::string_view text) {
    std::vector<std::uint32_t> key;
    key.reserve(text.size());
    each_weight(text, [&](std::uint32_t weight) { key.push_back(weight); });
    return key;
}

} // namespace

bool sorts_before(std::string_view a, std::string_view b) {
    const std::vector<std::uint32_t> first = weights(a);
    const std::vector<std::uint32_t> second = weights(b);
    if (first != second)
        return std::lexicographical_compare(first.begin(), first.end(), second.begin(),
                                            second.end());
    // "Atzen" and "atzen" weigh the same; the byte 0x41 puts the capital first.
    return a < b;
}

std::string sort_bytes(std::string_view text) {
    // Each weight as bytes that compare as the weights do, the common ones in one byte, so that
    // a sort compares few: a lead byte for each class, in the classes' order, says how many
    // follow. 0 ends the weights, below every lead, so that a text whose weights begin
    // another's comes first; the text's own bytes follow for the texts whose weights tie.
    std::string bytes;
    bytes.reserve(2 * text.size() + 1);
    each_weight(text, [&](std::uint32_t weight) {
        if (weight < digit) {
            const std::uint32_t c = weight - punctuation;
            if (c < 0x80) {
                bytes.push_back(static_cast<char>(0x01 + c));
            } else {
                bytes.push_back(static_cast<char>(0x81));
                bytes.push_back(static_cast<char>(c));
            }
        } else if (weight < letter) {
            bytes.push_back(static_cast<char>(0x82 + (weight - digit - '0')));
        } else if (weight < other) {
            bytes.push_back(static_cast<char>(0x8C + (weight - letter - 'a')));
        } else {
            const std::uint32_t code = weight - other; // below 2^21
            bytes.push_back(static_cast<char>(0xA6));
            bytes.push_back(static_cast<char>(code >> 16));
            bytes.push_back(static_cast<char>((code >> 8) & 0xFF));
            bytes.push_back(static_cast<char>(code & 0xFF));
        }
    });
    bytes.push_back('\0');
    bytes.append(text);
    return bytes;
}

} // namespace logger
