#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace logger {

// Paths are UTF-8 text joined with "/" in the core; these convert at the file-system edge
// (on Windows, to and from the wide form).
std::filesystem::path to_path(const std::string& utf8);
std::string to_utf8(const std::filesystem::path& path);

// The bare entry names of a folder in the order the file system yields them, files and folders
// alike, without "." and "..", and without a stat per entry. Gives no value when the folder does
// not exist; every other failure throws std::filesystem::filesystem_error naming the path.
std::optional<std::vector<std::string>> list_folder(const std::string& folder);

// True when the error code says that a file or folder does not exist.
bool is_not_found(const std::error_code& ec);

// A file opened for reading in binary mode, closed when it goes out of scope. Failures throw
// std::filesystem::filesystem_error with the system's error code and the path.
class InputFile {
  public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to size bytes at the current position; fewer only at the end of the file.
    std::string read(std::size_t size);
    // The whole rest of the file.
    std::string read_all();
    std::uint64_t size();
    // Reads up to size bytes from the offset on; fewer only at the end of the file.
    std::string read_at(std::uint64_t offset, std::size_t size);

  private:
    [[noreturn]] void fail(const char* what, int error) const;
    std::string path_;
    std::FILE* file_ = nullptr;
};

} // namespace logger
