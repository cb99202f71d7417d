/*
 * The platform-independent part of file reading: the constructor opens the file unbuffered, and
 * read_all loops over read, which wraps the platform's read_into.
 */
#include "base/file_system.h"

#include <cerrno>
#include <memory>

namespace logger {

bool is_not_found(const std::error_code& ec) {
    return ec == std::errc::no_such_file_or_directory;
}

InputFile::InputFile(const std::string& path)
    : path_(path), file_(open_file(path, OpenFor::reading)) {
    // Reads go straight into the caller's buffer: no second copy, no buffer to set up.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

void InputFile::fail(int error) const {
    // An error code of 0 would mean success, so EIO takes its place.
    throw FileError("cannot read", path_,
                    std::error_code(error != 0 ? error : EIO, std::generic_category()));
}

std::string InputFile::read(std::size_t size) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    return std::string(buffer.get(), read_into(buffer.get(), size));
}

std::string InputFile::read_all() {
    std::string data;
    constexpr std::size_t chunk = 1 << 16;
    for (;;) {
        std::string part = read(chunk);
        data += part;
        // A file of exactly 65536 bytes fills the first chunk; the second read gives 0 bytes and
        // ends the loop.
        if (part.size() < chunk)
            return data;
    }
}

} // namespace logger
