#include "base/text_encoding.h"

#include <cstdint>
#include <optional>

namespace logger {
namespace {

// Windows-1252 at 0x80..0x9F; the undefined bytes map to the code point of the same number.
constexpr char32_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 as UTF-8; a lone surrogate becomes `lone`, or ends it with no value when that is 0.
std::optional<std::string> from_utf16(std::u16string_view text, char32_t lone) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            const bool pair = c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                              text[i + 1] <= 0xDFFF;
            if (pair) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            } else if (lone == 0) {
                return std::nullopt;
            } else {
                c = lone;
            }
        }
        append_utf8(out, c);
    }
    return out;
}

// What starts at bytes[i]: a valid UTF-8 sequence of `length` bytes; or none (length 0), and
// then `cut` tells whether the bytes that are there begin a valid sequence that they end too
// soon to hold.
struct Sequence {
    std::size_t length;
    bool cut;
};

Sequence sequence_at(std::string_view bytes, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead < 0x80) {
        return {1, false};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return {0, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k == bytes.size())
            return {0, true};
        if (byte(i + k) < (k == 1 ? low : 0x80) || byte(i + k) > (k == 1 ? high : 0xBF))
            return {0, false};
    }
    return {length, false};
}

// Decodes bytes from their start and returns how many it took. Unless the text ends with them,
// a sequence cut by their end is left for the bytes that follow.
std::size_t decode_some(std::string_view bytes, bool text_ends, std::string& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            // Logs are mostly ASCII: take the whole run at once.
            std::size_t end = i + 1;
            while (end < bytes.size() && static_cast<std::uint8_t>(bytes[end]) < 0x80)
                ++end;
            out.append(bytes.substr(i, end - i));
            i = end;
            continue;
        }
        const Sequence sequence = sequence_at(bytes, i);
        if (sequence.length != 0) {
            out.append(bytes.substr(i, sequence.length));
            i += sequence.length;
        } else if (sequence.cut && !text_ends) {
            return i;
        } else {
            append_utf8(out, lead < 0xA0 ? cp1252_high[lead - 0x80] : char32_t{lead});
            ++i;
        }
    }
    return i;
}

} // namespace

std::string decode_text(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    decode_some(bytes, true, out);
    return out;
}

void TextDecoder::decode(std::string_view piece, std::string& text) {
    if (held_.empty()) {
        held_ = piece.substr(decode_some(piece, false, text));
        return;
    }
    // Rare: only a piece whose end cut a sequence leaves bytes held.
    const std::string joined = held_ + std::string(piece);
    held_ = std::string_view(joined).substr(decode_some(joined, false, text));
}

void TextDecoder::finish(std::string& text) {
    decode_some(held_, true, text);
    held_.clear();
}

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) {
    return sequence_at(bytes, at).length;
}

std::optional<std::string> utf8_from_utf16(std::u16string_view text) {
    return from_utf16(text, 0);
}

std::string utf8_from_utf16_lossy(std::u16string_view text) {
    return *from_utf16(text, 0xFFFD);
}

} // namespace logger
