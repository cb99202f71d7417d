#pragma once

#include <string>
#include <string_view>

namespace logger {

// Text as the printer's PC writes it, turned into UTF-8: valid UTF-8 sequences stay as they
// are, every other byte is read as Windows-1252 (the five bytes that code page leaves undefined
// become the characters of the same number). Never fails.
std::string decode_text(std::string_view bytes);

} // namespace logger
