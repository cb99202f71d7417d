#include "results/folder_removal.h"

#include <filesystem>
#include <stdexcept>

#include "sources/file_system.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

// Windows: "\\" separates too, and "C:/" is a root. On Linux both are a name's letters.
constexpr bool windows_paths = fs::path::preferred_separator == '\\';

bool is_separator(char c) {
    return c == '/' || (windows_paths && c == '\\');
}

// A filesystem_error whose message is the system's one shape, without the standard library's
// decorations around it.
class PathFailure final : public fs::filesystem_error {
  public:
    PathFailure(const std::string& message, const std::string& path, std::error_code ec)
        : fs::filesystem_error(message, to_path(path), ec), message_(message) {}
    const char* what() const noexcept override { return message_.what(); }

  private:
    std::runtime_error message_; // copied without throwing, as an exception must be
};

} // namespace

std::string without_closing_separators(const std::string& path) {
    std::size_t end = path.size();
    while (end > 1 && is_separator(path[end - 1]) && !(windows_paths && path[end - 2] == ':'))
        --end;
    return path.substr(0, end);
}

void fail_on(const char* action, const std::string& path, std::error_code ec) {
    throw PathFailure(std::string("cannot ") + action + " '" + path + "': " + ec.message(), path,
                      ec);
}

} // namespace logger
