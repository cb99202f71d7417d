#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace logger {

// A failure on one file or folder, told in the system's one shape:
//   cannot read 'C:/Vandrel/PrintLogs/x.log': Is a directory
// The path is the UTF-8 text the system works with, never the platform's own form of it, and
// the reason is readable text on every platform. It is a std::filesystem::filesystem_error, so
// callers still tell failures apart by code() (a missing file, a folder that is a file).
class FileError : public std::filesystem::filesystem_error {
  public:
    // "<what> '<path>': <the reason the error code gives>"
    FileError(const std::string& what, const std::string& path, std::error_code ec);
    // "<what> '<path>': <reason>", for a failure the error code alone does not tell, such as a
    // file whose content is not what it should be.
    FileError(const std::string& what, const std::string& path, const std::string& reason,
              std::error_code ec);

    const char* what() const noexcept override { return message_.what(); }

  private:
    // Copied without throwing, as an exception must be.
    std::runtime_error message_;
};

// The error code of a file whose content is not what it should be.
std::error_code bad_content();

} // namespace logger
