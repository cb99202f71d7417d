#include "base/text_folding.h"

#include <cstdint>
#include <iterator>

#include "base/text_encoding.h"

namespace logger {
namespace {

// The base letters of U+00C0..U+017F in lower case, sixteen code points a row; empty for the
// two that are not letters (× and ÷), which stay.
constexpr std::string_view latin_bases[12][16] = {
    // U+00C0 À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    {"a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i"},
    // U+00D0 Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    {"d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss"},
    // U+00E0 à á â ã ä å æ ç è é ê ë ì í î ï
    {"a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i"},
    // U+00F0 ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
    {"d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y"},
    // U+0100 Ā ā Ă ă Ą ą Ć ć Ĉ ĉ Ċ ċ Č č Ď ď
    {"a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d"},
    // U+0110 Đ đ Ē ē Ĕ ĕ Ė ė Ę ę Ě ě Ĝ ĝ Ğ ğ
    {"d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g"},
    // U+0120 Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ Ĩ ĩ Ī ī Ĭ ĭ Į į
    {"g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i"},
    // U+0130 İ ı Ĳ ĳ Ĵ ĵ Ķ ķ ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    {"i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l"},
    // U+0140 ŀ Ł ł Ń ń Ņ ņ Ň ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    {"l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o"},
    // U+0150 Ő ő Œ œ Ŕ ŕ Ŗ ŗ Ř ř Ś ś Ŝ ŝ Ş ş
    {"o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s"},
    // U+0160 Š š Ţ ţ Ť ť Ŧ ŧ Ũ ũ Ū ū Ŭ ŭ Ů ů
    {"s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u"},
    // U+0170 Ű ű Ų ų Ŵ ŵ Ŷ ŷ Ÿ Ź ź Ż ż Ž ž ſ
    {"u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s"},
};
static_assert(std::size(latin_bases) * 16 == 0x180 - 0xC0);

constexpr char32_t greek_alpha = 0x3B1, greek_epsilon = 0x3B5, greek_eta = 0x3B7,
                   greek_iota = 0x3B9, greek_omicron = 0x3BF, greek_upsilon = 0x3C5,
                   greek_omega = 0x3C9;

// Greek and Cyrillic small letters for their capitals, and the plain Greek vowels for the ones
// with tonos or dialytika; any other code point comes back as it is.
char32_t small_letter(char32_t c) {
    if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    switch (c) {
    case 0x386: // Ά
    case 0x3AC: // ά
        return greek_alpha;
    case 0x388: // Έ
    case 0x3AD: // έ
        return greek_epsilon;
    case 0x389: // Ή
    case 0x3AE: // ή
        return greek_eta;
    case 0x38A: // Ί
    case 0x390: // ΐ
    case 0x3AA: // Ϊ
    case 0x3AF: // ί
    case 0x3CA: // ϊ
        return greek_iota;
    case 0x38C: // Ό
    case 0x3CC: // ό
        return greek_omicron;
    case 0x38E: // Ύ
    case 0x3AB: // Ϋ
    case 0x3B0: // ΰ
    case 0x3CB: // ϋ
    case 0x3CD: // ύ
        return greek_upsilon;
    case 0x38F: // Ώ
    case 0x3CE: // ώ
        return greek_omega;
    default:
        return c;
    }
}

char* put(char* to, std::string_view bytes) {
    for (const char b : bytes)
        *to++ = b;
    return to;
}

// Writes the fold of the two-byte character `c` (U+0080..U+07FF), whose bytes are `bytes`.
char* put_folded(char* to, char32_t c, std::string_view bytes) {
    if (c >= 0x300 && c <= 0x36F) // combining marks: decomposed text folds as precomposed
        return to;
    if (c >= 0xC0 && c <= 0x17F) {
        const std::string_view base = latin_bases[(c - 0xC0) / 16][(c - 0xC0) % 16];
        return put(to, base.empty() ? bytes : base);
    }
    const char32_t small = small_letter(c);
    if (small == c)
        return put(to, bytes);
    // Every small letter above is a two-byte character too.
    *to++ = static_cast<char>(0xC0 | (small >> 6));
    *to++ = static_cast<char>(0x80 | (small & 0x3F));
    return to;
}

} // namespace

std::string folded_text(std::string_view utf8) {
    // Folding never lengthens a text: only two-byte characters change, each into at most two
    // bytes. So the text is folded in place of a copy's bytes and cut to what was written.
    std::string out(utf8.size(), '\0');
    char* to = out.data();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            *to++ = lead >= 'A' && lead <= 'Z' ? static_cast<char>(lead + ('a' - 'A')) : utf8[i];
            ++i;
            continue;
        }
        const std::size_t length = utf8_sequence_length(utf8, i);
        if (length == 0) { // not UTF-8: kept, so that the text still matches itself
            *to++ = utf8[i++];
        } else if (length == 2) {
            const auto trail = static_cast<std::uint8_t>(utf8[i + 1]);
            const char32_t c = (char32_t{lead} & 0x1F) << 6 | (char32_t{trail} & 0x3F);
            to = put_folded(to, c, utf8.substr(i, 2));
            i += 2;
        } else { // nothing above U+07FF folds
            to = put(to, utf8.substr(i, length));
            i += length;
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

} // namespace logger
