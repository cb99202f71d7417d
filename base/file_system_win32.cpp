// The file-system edge on Windows: paths go to the system in their wide (UTF-16) form, and files
// are opened through the Windows API so that the sharing with other programs is ours to choose.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <memory>

#include "base/brief_holds_win32.h"
#include "base/file_system.h"
#include "base/file_system_win32.h"
#include "base/long_paths.h"
#include "base/text_encoding.h"
#include "base/text_encoding_win32.h"
#include "base/text_panel.h"

namespace fs = std::filesystem;

namespace logger {

// Every path that reaches the system goes through here, so a long one takes the "\\?\" form
// here once for all.
fs::path to_path(const std::string& utf8) {
    const std::string form = long_path_form(utf8);
    return fs::path(std::u8string(form.begin(), form.end()));
}

std::string to_utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

// The system's text for a Windows error code, in English where the system has it; the C
// library's narrow form of it would be in the ANSI code page.
std::string system_message(DWORD code) {
    constexpr DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    wchar_t* buffer = nullptr;
    DWORD length = 0;
    for (const DWORD language : {DWORD(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)), DWORD(0)}) {
        length = FormatMessageW(flags, nullptr, code, language, reinterpret_cast<LPWSTR>(&buffer),
                                0, nullptr);
        if (length != 0)
            break;
    }
    if (length == 0)
        return "Windows error " + std::to_string(code);
    std::wstring text(buffer, length);
    LocalFree(buffer);
    // The text ends with a full stop and a line break; the reason stands at the end of a line.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    return to_utf8(fs::path(text));
}

std::error_code errno_code(int error) {
    return std::error_code(error, std::generic_category());
}

struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
};

const char* failure_text(OpenFor purpose) {
    return purpose == OpenFor::reading ? "cannot read" : "cannot write";
}

HANDLE open_handle(const std::string& path, OpenFor purpose) {
    const std::wstring wide = to_path(path).wstring();
    const bool reading = purpose == OpenFor::reading;
    // Readers share everything: a printer's program may be writing the log, or about to rename
    // it. The writer shares as the C library's own open does.
    const DWORD share = reading ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const HANDLE handle =
        CreateFileW(wide.c_str(), reading ? GENERIC_READ : GENERIC_WRITE, share, nullptr,
                    reading ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw FileError(failure_text(purpose), path, open_error(GetLastError(), wide));
    return handle;
}

} // namespace

bool is_folder_at(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::error_code open_error(DWORD error, const std::wstring& path) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
        return errno_code(ENOENT);
    case ERROR_FILENAME_EXCED_RANGE:
        // Too long for the system even in the long form: the file may well be there.
        return errno_code(ENAMETOOLONG);
    case ERROR_ACCESS_DENIED:
        // Windows refuses to open a folder as a file.
        return errno_code(is_folder_at(path) ? EISDIR : EACCES);
    default:
        return system_code(error);
    }
}

std::string error_reason(const std::error_code& ec) {
    if (ec.category() == std::system_category())
        return system_message(static_cast<DWORD>(ec.value()));
    return ec.message();
}

bool is_access_denied(const std::error_code& ec) {
    if (ec.category() == std::system_category() &&
        (ec.value() == ERROR_ACCESS_DENIED || ec.value() == ERROR_SHARING_VIOLATION ||
         ec.value() == ERROR_LOCK_VIOLATION))
        return true;
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted;
}

namespace {

// Listed through the system itself: the C library's folder reading takes paths of up to 260
// characters only, and past that read the current folder instead.
std::optional<std::vector<std::string>> list_folder_saying(const std::string& folder,
                                                           TextPanel* said) {
    WIN32_FIND_DATAW found;
    const HANDLE first =
        FindFirstFileExW(to_path(folder + "/*").c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    std::vector<std::wstring> names;
    if (first == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(to_path(folder).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (is_missing(GetLastError()))
                return std::nullopt;
            throw FileError("cannot list folder", folder, system_code(error));
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            throw FileError("cannot list folder", folder,
                            std::make_error_code(std::errc::not_a_directory));
        // A folder without even "." (a drive's root): empty.
        if (error != ERROR_FILE_NOT_FOUND)
            throw FileError("cannot list folder", folder, system_code(error));
        return listed_names(folder, names, said);
    }
    const std::unique_ptr<void, FindCloser> find(first);
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(find.get(), &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        throw FileError("cannot list folder", folder, system_code(error));
    return listed_names(folder, names, said);
}

// The whole folder is listed first: the warning about names that are not valid UTF-16 counts
// every entry of the folder, whichever entry decides.
bool visit_folder_saying(const std::string& folder,
                         const std::function<bool(std::string_view name)>& take, TextPanel* said) {
    const std::optional<std::vector<std::string>> names = list_folder_saying(folder, said);
    if (!names)
        return false;
    for (const std::string& name : *names)
        if (take(name))
            break;
    return true;
}

} // namespace

std::optional<std::vector<std::string>> list_folder(const std::string& folder, TextPanel& said) {
    return list_folder_saying(folder, &said);
}

std::optional<std::vector<std::string>> list_folder(const std::string& folder) {
    return list_folder_saying(folder, nullptr);
}

bool visit_folder(const std::string& folder, const std::function<bool(std::string_view name)>& take,
                  TextPanel& said) {
    return visit_folder_saying(folder, take, &said);
}

bool visit_folder(const std::string& folder,
                  const std::function<bool(std::string_view name)>& take) {
    return visit_folder_saying(folder, take, nullptr);
}

std::vector<std::string> listed_names(const std::string& folder,
                                      const std::vector<std::wstring>& names, TextPanel* said) {
    std::vector<std::string> listed;
    listed.reserve(names.size());
    std::size_t unreadable = 0;
    for (const std::wstring& name : names) {
        if (auto utf8 = utf8_from_utf16(as_utf16(name)))
            listed.push_back(std::move(*utf8));
        else
            ++unreadable;
    }
    if (said == nullptr || unreadable == 0)
        return listed;
    if (unreadable == 1)
        said->print("cannot read '" + folder +
                    "': 1 entry name is not valid UTF-16; that entry is left out");
    else
        said->print("cannot read '" + folder + "': " + std::to_string(unreadable) +
                    " entry names are not valid UTF-16; those entries are left out");
    return listed;
}

void* open_read_handle(const std::string& path) {
    return open_handle(path, OpenFor::reading);
}

File open_file(const std::string& path, OpenFor purpose) {
    const bool reading = purpose == OpenFor::reading;
    const HANDLE handle = open_handle(path, purpose);
    // The C library takes the handle over; closing its file closes the handle.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                           (reading ? _O_RDONLY : _O_WRONLY) | _O_BINARY);
    if (descriptor == -1) {
        const int error = errno;
        CloseHandle(handle);
        throw FileError(failure_text(purpose), path, errno_code(error));
    }
    File file(_fdopen(descriptor, reading ? "rb" : "wb"));
    if (!file) {
        const int error = errno;
        _close(descriptor);
        throw FileError(failure_text(purpose), path, errno_code(error));
    }
    return file;
}

std::error_code replace_file(const std::string& from, const std::string& to) {
    const fs::path source = to_path(from);
    const fs::path target = to_path(to);
    const DWORD error = BriefHolds().waited_out(
        [&]() -> DWORD {
            return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)
                       ? ERROR_SUCCESS
                       : GetLastError();
        },
        [](DWORD e) { return is_held(e) || e == ERROR_ACCESS_DENIED; });
    return error == ERROR_SUCCESS ? std::error_code() : system_code(error);
}

bool copy_link(const std::string&, const std::string&, std::error_code& ec) {
    ec.clear();
    return false;
}

bool held_open_elsewhere(const std::string& path) {
    const HANDLE handle = CreateFileW(to_path(path).c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION;
}

std::uint64_t InputFile::size() {
    struct _stat64 status;
    if (_fstat64(_fileno(file_.get()), &status) != 0)
        fail(errno);
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t InputFile::read_into(char* buffer, std::size_t size) {
    // One ReadFile: a file reads short only at its end, so a short read needs no second one to
    // find the end. (Reads here are at most a few pieces of 64 KiB, or an archive of 1 MiB.)
    const int got = _read(_fileno(file_.get()), buffer, static_cast<unsigned>(size));
    if (got < 0)
        fail(errno);
    return static_cast<std::size_t>(got);
}

std::string InputFile::read_at(std::uint64_t offset, std::size_t size) {
    if (_lseeki64(_fileno(file_.get()), static_cast<long long>(offset), SEEK_SET) < 0)
        fail(errno);
    return read(size);
}

} // namespace logger
