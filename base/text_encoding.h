#pragma once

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

} // namespace logger
