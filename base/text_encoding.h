#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace logger {

// Text as the printer's PC writes it, turned into UTF-8: valid UTF-8 sequences stay as they
// are, every other byte is read as Windows-1252 (the five bytes that code page leaves undefined
// become the characters of the same number). Never fails.
std::string decode_text(std::string_view bytes);

// Decodes text that arrives in pieces exactly as decode_text decodes it whole: a UTF-8 sequence
// cut by the end of a piece is held back until the next piece, or the end, settles it.
class TextDecoder {
  public:
    // Appends the UTF-8 of the piece to text.
    void decode(std::string_view piece, std::string& text);
    // Appends what is still held back: the text has ended.
    void finish(std::string& text);

  private:
    std::string held_; // the start of a sequence cut by the last piece's end, at most 3 bytes
};

// Length of the valid UTF-8 sequence at bytes[at], or 0 when none starts there (also when the
// bytes end before it does).
std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at);

// UTF-16 text, a name as Windows gives it, as UTF-8. NTFS allows a lone surrogate (half of a
// pair, alone) in a name, which has no UTF-8 form: the strict form gives no value for such a
// name, the lossy one shows U+FFFD in its place, for a message that names the entry.
//   utf8_from_utf16(u"Gr\u00f6\u00dfe")  -> "Größe"
//   utf8_from_utf16(u"bad\xD800.log")     -> no value
//   utf8_from_utf16_lossy(u"bad\xD800.log") -> "bad\uFFFD.log" (in UTF-8)
std::optional<std::string> utf8_from_utf16(std::u16string_view text);
std::string utf8_from_utf16_lossy(std::u16string_view text);

} // namespace logger
