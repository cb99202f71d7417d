#include "base/long_paths.h"

#include <vector>

namespace logger {
namespace {

// Windows refuses folder paths from 248 UTF-16 units on (MAX_PATH less room for an 8.3 name).
constexpr std::size_t longest_plain_path = 247;

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// UTF-16 units of UTF-8 text: one per sequence, two for a four-byte one.
std::size_t utf16_length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Whether a name on the path ends in a dot or a space, which Windows drops from every path that
// is not in the "\\?\" form: "notes." would be read as "notes".
bool has_name_windows_trims(std::string_view path) {
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = start;
        while (end < path.size() && !is_separator(path[end]))
            ++end;
        const std::string_view name = path.substr(start, end - start);
        if (!name.empty() && name != "." && name != ".." &&
            (name.back() == '.' || name.back() == ' '))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::string long_path_form(std::string_view path) {
    if (utf16_length(path) <= longest_plain_path && !has_name_windows_trims(path))
        return std::string(path);
    std::string prefix;
    std::string_view rest;
    std::size_t kept = 0; // leading components that ".." never removes
    if (path.size() >= 3 && is_letter(path[0]) && path[1] == ':' && is_separator(path[2])) {
        prefix = std::string("\\\\?\\") + path[0] + ":\\";
        rest = path.substr(3);
    } else if (path.size() >= 3 && is_separator(path[0]) && is_separator(path[1]) &&
               path[2] != '?' && path[2] != '.' && !is_separator(path[2])) {
        prefix = "\\\\?\\UNC\\";
        rest = path.substr(2);
        kept = 2; // the server and the share
    } else {
        return std::string(path); // already in that form, or not absolute
    }
    std::vector<std::string_view> components;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = start;
        while (end < rest.size() && !is_separator(rest[end]))
            ++end;
        const std::string_view component = rest.substr(start, end - start);
        if (component == "..") {
            if (components.size() > kept)
                components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
    std::string form = prefix;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            form += '\\';
        form += components[i];
    }
    if (!components.empty() && is_separator(path.back()))
        form += '\\';
    return form;
}

} // namespace logger
