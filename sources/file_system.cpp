/*
 * Lists folders and reads files through the platform's own calls, with one branch for Windows and
 * one for POSIX systems. Path text is UTF-8 and is converted just where a call needs a path object
 * or the wide form. Failures become filesystem_error exceptions that carry the path and the
 * system's code, except that a missing folder gives an empty optional. InputFile keeps one
 * unbuffered stream from construction to destruction, and its reads return strings cut to the
 * bytes they got.
 */
#include "sources/file_system.h"

#include <cerrno>
#include <memory>
#include <string_view>
#include <sys/stat.h>

#ifndef _WIN32
#include <dirent.h>
#include <unistd.h>
#endif
#include <system_error>

namespace fs = std::filesystem;

namespace logger {

fs::path to_path(const std::string& utf8) {
#ifdef _WIN32
    // Going through char8_t makes the path read the bytes as UTF-8; plain char would be taken in
    // the system's code page.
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

#ifdef _WIN32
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
        // A failed step also ends the iteration, so without this check a partial list would pass
        // for a whole one.
        if (ec)
            throw fs::filesystem_error("cannot list folder", to_path(folder), ec);
    }
    return names;
}
#else
// The C library's directory stream costs fewer system calls per folder than the standard
// library's, which matters when every job folder is listed.
std::optional<std::vector<std::string>> list_folder(const std::string& folder) {
    const auto fail = [&](int error) {
        throw fs::filesystem_error("cannot list folder", to_path(folder),
                                   std::error_code(error, std::generic_category()));
    };
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) {
        // errno is read straight after opendir, before another call can change it.
        if (errno == ENOENT)
            return std::nullopt;
        fail(errno);
    }
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on failure; errno, cleared before each call,
        // tells the two apart.
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0)
                fail(errno);
            return names;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
}
#endif

InputFile::InputFile(const std::string& path) : path_(path) {
#ifdef _WIN32
    file_ = _wfopen(to_path(path).c_str(), L"rb");
#else
    file_ = std::fopen(path.c_str(), "rb");
#endif
    // Throwing from the constructor means the destructor does not run, so fclose never gets a null
    // stream.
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
    // A short read is either the end of the file or an error, and ferror decides. EIO stands in
    // when the library set no errno, so the exception never carries the code for success.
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
        // A file of exactly 65,536 bytes takes a second read, which comes back empty and ends the
        // loop.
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

// On Windows this moves the position that read continues from; pread in the other branch leaves it
// alone. Callers that mix the two must not count on either.
std::string InputFile::read_at(std::uint64_t offset, std::size_t size) {
#ifdef _WIN32
    if (_fseeki64(file_, static_cast<long long>(offset), SEEK_SET) != 0)
        fail("cannot seek", errno);
    return read(size);
#else
    // One system call where a seek and a read would take two.
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            pread(fileno(file_), buffer.get() + got, size - got, static_cast<off_t>(offset + got));
        // A signal interrupted the call before it read anything, so the same range is asked for
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail("cannot read", errno);
        // Zero bytes mean the end of the file; what was read so far is returned.
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return std::string(buffer.get(), got);
#endif
}

} // namespace logger
