#include "sources/file_system.h"

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <system_error>

namespace fs = std::filesystem;

namespace logger {

fs::path to_path(const std::string& utf8) {
#ifdef _WIN32
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return fs::path(utf8);
#endif
}

std::string to_utf8(const fs::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

bool is_not_found(const std::error_code& ec) {
    return ec == std::errc::no_such_file_or_directory;
}

std::optional<std::vector<std::string>> list_folder(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(to_path(folder), ec);
    if (ec) {
        if (is_not_found(ec))
            return std::nullopt;
        throw fs::filesystem_error("cannot list folder", to_path(folder), ec);
    }
    std::vector<std::string> names;
    while (it != fs::directory_iterator()) {
        names.push_back(to_utf8(it->path().filename()));
        it.increment(ec);
        if (ec)
            throw fs::filesystem_error("cannot list folder", to_path(folder), ec);
    }
    return names;
}

InputFile::InputFile(const std::string& path) : path_(path) {
#ifdef _WIN32
    file_ = _wfopen(to_path(path).c_str(), L"rb");
#else
    file_ = std::fopen(path.c_str(), "rb");
#endif
    if (file_ == nullptr)
        fail("cannot open", errno);
    // Reads go straight into the caller's buffer: no second copy, no buffer to set up.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

InputFile::~InputFile() {
    std::fclose(file_);
}

void InputFile::fail(const char* what, int error) const {
    throw fs::filesystem_error(what, to_path(path_),
                               std::error_code(error, std::generic_category()));
}

std::string InputFile::read(std::size_t size) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    errno = 0;
    const std::size_t got = std::fread(buffer.get(), 1, size, file_);
    if (got < size && std::ferror(file_))
        fail("cannot read", errno != 0 ? errno : EIO);
    return std::string(buffer.get(), got);
}

std::string InputFile::read_all() {
    std::string data;
    constexpr std::size_t chunk = 1 << 16;
    for (;;) {
        std::string part = read(chunk);
        data += part;
        if (part.size() < chunk)
            return data;
    }
}

std::uint64_t InputFile::size() {
#ifdef _WIN32
    struct _stat64 status;
    if (_fstat64(_fileno(file_), &status) != 0)
        fail("cannot read the size of", errno);
#else
    struct stat status;
    if (fstat(fileno(file_), &status) != 0)
        fail("cannot read the size of", errno);
#endif
    return static_cast<std::uint64_t>(status.st_size);
}

void InputFile::seek(std::uint64_t offset) {
#ifdef _WIN32
    const int result = _fseeki64(file_, static_cast<long long>(offset), SEEK_SET);
#else
    const int result = fseeko(file_, static_cast<off_t>(offset), SEEK_SET);
#endif
    if (result != 0)
        fail("cannot seek", errno);
}

} // namespace logger
