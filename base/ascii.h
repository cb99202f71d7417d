#pragma once

#include <string_view>

// Byte tests for the ASCII parts of the texts the system reads. Every byte of a multi-byte UTF-8
// character is outside ASCII, so these never take part of one for a letter, digit or space.

namespace logger {

inline bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

inline bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace logger
