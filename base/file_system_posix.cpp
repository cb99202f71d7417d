// The file-system edge on POSIX systems: paths are UTF-8 bytes as they are.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "base/file_system.h"

namespace fs = std::filesystem;

namespace logger {

fs::path to_path(const std::string& utf8) {
    return fs::path(utf8);
}

std::string to_utf8(const fs::path& path) {
    return path.string();
}

std::string error_reason(const std::error_code& ec) {
    return ec.message();
}

bool is_access_denied(const std::error_code& ec) {
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted;
}

namespace {

std::error_code errno_code(int error) {
    return std::error_code(error, std::generic_category());
}

} // namespace

// The C library's directory stream costs fewer system calls per folder than the standard
// library's, which matters when every job folder is listed.
std::optional<std::vector<std::string>> list_folder(const std::string& folder) {
    const auto fail = [&](int error) {
        throw FileError("cannot list folder", folder, errno_code(error));
    };
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) {
        if (errno == ENOENT)
            return std::nullopt;
        fail(errno);
    }
    std::vector<std::string> names;
    for (;;) {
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

File open_file(const std::string& path, OpenFor purpose) {
    const bool reading = purpose == OpenFor::reading;
    File file(std::fopen(path.c_str(), reading ? "rb" : "wb"));
    if (!file)
        throw FileError(reading ? "cannot read" : "cannot write", path, errno_code(errno));
    return file;
}

std::error_code replace_file(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(to_path(from), to_path(to), ec);
    return ec;
}

bool copy_link(const std::string& link, const std::string& copy, std::error_code& ec) {
    fs::copy_symlink(to_path(link), to_path(copy), ec);
    return true;
}

bool held_open_elsewhere(const std::string&) {
    return false;
}

std::uint64_t InputFile::size() {
    struct stat status;
    if (fstat(fileno(file_.get()), &status) != 0)
        fail(errno);
    return static_cast<std::uint64_t>(status.st_size);
}

std::string InputFile::read_at(std::uint64_t offset, std::size_t size) {
    // One system call where a seek and a read would take two.
    const auto buffer = std::make_unique_for_overwrite<char[]>(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = pread(fileno(file_.get()), buffer.get() + got, size - got,
                                static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return std::string(buffer.get(), got);
}

} // namespace logger
