#pragma once

// Windows' wide strings for the UTF-16 conversions of text_encoding.h.

#include <string_view>

namespace logger {

// A wide string of Windows as the UTF-16 that it is (wchar_t is 16 bits wide there).
inline std::u16string_view as_utf16(std::wstring_view wide) {
    return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}

} // namespace logger
