// The file-system edge on POSIX systems: paths are UTF-8 bytes as they are.

#include <dirent.h>
#include <fcntl.h>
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

// A folder opened for listing, closed when it goes out of scope.
struct FolderDescriptor {
    int descriptor;
    explicit FolderDescriptor(int opened) : descriptor(opened) {}
    ~FolderDescriptor() {
        if (descriptor >= 0)
            close(descriptor);
    }
    FolderDescriptor(const FolderDescriptor&) = delete;
    FolderDescriptor& operator=(const FolderDescriptor&) = delete;
};

bool visit_folder(const std::string& folder,
                  const std::function<bool(std::string_view name)>& take) {
    const auto fail = [&](int error) {
        throw FileError("cannot list folder", folder, errno_code(error));
    };
    // Every job folder is listed, so system calls per listing count: the entries are read
    // straight from the kernel, where the C library's directory stream would also look the
    // folder up once more (fstat) and the standard library's more still. A listing that is
    // taken no further than its first entries ends without the empty read that marks its end.
    const FolderDescriptor opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int descriptor = opened.descriptor;
    if (descriptor < 0) {
        if (errno == ENOENT)
            return false;
        fail(errno);
    }
    alignas(dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = getdents64(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(errno);
        if (got == 0)
            return true;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            const std::string_view name = entry->d_name;
            if (name != "." && name != ".." && take(name))
                return true;
            at += entry->d_reclen;
        }
    }
}

// Names here are bytes, every one of them readable: nothing is ever left out or said.
bool visit_folder(const std::string& folder, const std::function<bool(std::string_view name)>& take,
                  TextPanel&) {
    return visit_folder(folder, take);
}

std::optional<std::vector<std::string>> list_folder(const std::string& folder) {
    std::vector<std::string> names;
    if (!visit_folder(folder, [&](std::string_view name) {
            names.emplace_back(name);
            return false;
        }))
        return std::nullopt;
    return names;
}

std::optional<std::vector<std::string>> list_folder(const std::string& folder, TextPanel&) {
    return list_folder(folder);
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

std::size_t InputFile::read_into(char* buffer, std::size_t size) {
    // One system call: a file reads short only at its end, so a short read needs no second one
    // to find the end.
    ssize_t got;
    do
        got = ::read(fileno(file_.get()), buffer, size);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        fail(errno);
    return static_cast<std::size_t>(got);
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
