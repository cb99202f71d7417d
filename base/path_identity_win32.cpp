// Paths compared as Windows resolves them: the handle of the deepest part that exists names its
// final path (links and junctions followed, 8.3 names long, letter case as stored), and the rest
// is taken as written.

#include <windows.h>

#include <filesystem>
#include <string_view>

#include "base/file_system.h"
#include "base/path_identity.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

// "\\?\C:\x" -> "C:\x", "\\?\UNC\server\share" -> "\\server\share"; other paths as they are.
std::wstring without_verbatim_prefix(std::wstring path) {
    constexpr std::wstring_view unc = L"\\\\?\\UNC\\";
    constexpr std::wstring_view verbatim = L"\\\\?\\";
    if (path.starts_with(unc))
        return L"\\\\" + path.substr(unc.size());
    if (path.starts_with(verbatim))
        return path.substr(verbatim.size());
    return path;
}

// The system's full path: absolute, "/" as "\", "." and ".." resolved.
std::wstring full_path(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length < size ? length : 0);
    return full.empty() ? path : full;
}

// The final path of an existing file or folder, or no text when the system cannot tell it.
std::wstring final_path(const std::wstring& path) {
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length < final.size())
            break;
        final.resize(length + 1);
    }
    CloseHandle(handle);
    final.resize(length);
    return without_verbatim_prefix(final);
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::string comparable_path(const std::string& path) {
    const std::u8string utf8(path.begin(), path.end());
    std::wstring full = full_path(without_verbatim_prefix(fs::path(utf8).wstring()));

    // The deepest part that exists, never above the root (C:\ or a share), and the names below it.
    const std::size_t root = fs::path(full).root_path().native().size();
    std::wstring existing = full;
    std::wstring rest;
    while (existing.size() > root && !exists(existing)) {
        std::size_t name = existing.find_last_of(L'\\');
        name = name == std::wstring::npos || name + 1 < root ? root : name + 1;
        rest = L"\\" + existing.substr(name) + rest;
        existing.resize(name > root ? name - 1 : root);
    }
    if (exists(existing)) {
        std::wstring final = final_path(existing);
        if (final.ends_with(L'\\') && rest.starts_with(L'\\'))
            final.pop_back();
        if (!final.empty())
            full = final + rest;
    }

    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    std::string text = to_utf8(fs::path(full));
    for (char& c : text)
        if (c == '\\')
            c = '/';
    // A drive's root keeps its slash: "C:/".
    while (text.size() > 1 && text.ends_with('/') && !(text.size() == 3 && text[1] == ':'))
        text.pop_back();
    return text;
}

} // namespace logger
