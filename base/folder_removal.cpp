#include "base/folder_removal.h"

#include <filesystem>

#include "base/file_system.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

// Windows: "\\" separates too, and "C:/" is a root. On Linux both are a name's letters.
constexpr bool windows_paths = fs::path::preferred_separator == '\\';

bool is_separator(char c) {
    return c == '/' || (windows_paths && c == '\\');
}

} // namespace

std::string without_closing_separators(const std::string& path) {
    std::size_t end = path.size();
    while (end > 1 && is_separator(path[end - 1]) && !(windows_paths && path[end - 2] == ':'))
        --end;
    return path.substr(0, end);
}

void remove_contents(const std::string& path) {
    remove_contents(path, std::string());
}

void fail_on(const char* action, const std::string& path, std::error_code ec) {
    throw FileError(std::string("cannot ") + action, path, ec);
}

} // namespace logger
