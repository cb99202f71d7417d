/*
 * Puts together the text of a failure on one file: the shorter constructor takes the reason from
 * the error code and hands over to the other, which builds the message.
 */
#include "sources/file_error.h"

#include "sources/file_system.h"

namespace logger {

FileError::FileError(const std::string& what, const std::string& path, std::error_code ec)
    : FileError(what, path, error_reason(ec), ec) {}

FileError::FileError(const std::string& what, const std::string& path, const std::string& reason,
                     std::error_code ec)
    : std::filesystem::filesystem_error(what, to_path(path), ec),
      message_(what + " '" + path + "': " + reason) {}

std::error_code bad_content() {
    return std::make_error_code(std::errc::invalid_argument);
}

} // namespace logger
