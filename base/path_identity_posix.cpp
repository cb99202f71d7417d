#include <filesystem>
#include <system_error>

#include "base/file_system.h"
#include "base/path_identity.h"

namespace fs = std::filesystem;

namespace logger {

std::string comparable_path(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(to_path(path), ec);
    if (ec)
        absolute = to_path(path);
    // Links are resolved as far as the path exists; the rest is taken as written.
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    if (ec)
        resolved = absolute.lexically_normal();
    std::string text = resolved.generic_string();
    while (text.size() > 1 && text.ends_with('/'))
        text.pop_back();
    return text;
}

} // namespace logger
