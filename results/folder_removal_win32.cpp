// Removal on Windows. A symbolic link or a junction is a reparse point; the standard library of
// mingw-w64 does not see them and would walk into a junction and empty what it points at. Here
// every reparse point is removed as itself: RemoveDirectoryW takes a junction or folder link
// away without touching its target, DeleteFileW a file link.

#include "results/folder_removal.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "sources/file_system.h"

namespace logger {
namespace {

std::error_code error_code_of(DWORD error) {
    return {static_cast<int>(error), std::system_category()};
}

bool is_not_found(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool is_link(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool is_folder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !is_link(attributes);
}

struct Entry {
    std::string name;
    DWORD attributes;
};

struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
};

// The entries of a folder with their attributes, from the listing itself.
std::vector<Entry> folder_entries(const std::string& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE first =
        FindFirstFileExW(to_path(folder + "/*").c_str(), FindExInfoBasic, &found,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    std::vector<Entry> entries;
    if (first == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (is_not_found(error))
            return entries;
        fail_on("remove", folder, error_code_of(error));
    }
    const std::unique_ptr<void, FindCloser> find(first);
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            entries.push_back({to_utf8(std::filesystem::path(name)), found.dwFileAttributes});
    } while (FindNextFileW(find.get(), &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES)
        fail_on("remove", folder, error_code_of(error));
    return entries;
}

// Clears the read-only attribute, which keeps a file or folder from being removed. The entry is
// opened as itself, so that a link's own attribute changes and never its target's.
bool clear_read_only(const std::string& path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return false;
    const HANDLE handle =
        CreateFileW(to_path(path).c_str(), FILE_WRITE_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    constexpr DWORD settable = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                               FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                               FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
    FILE_BASIC_INFO info{}; // times of zero stay as they are
    info.FileAttributes = attributes & settable;
    if (info.FileAttributes == 0)
        info.FileAttributes = FILE_ATTRIBUTE_NORMAL; // zero would leave the attributes as they are
    const bool cleared = SetFileInformationByHandle(handle, FileBasicInfo, &info, sizeof info) != 0;
    CloseHandle(handle);
    return cleared;
}

// Removes one file, link or empty folder, never what a link points at.
void remove_one(const std::string& path, DWORD attributes) {
    const std::filesystem::path wide = to_path(path);
    // A folder, a junction and a folder link go as folders; a file link goes as a file.
    const bool as_folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const auto remove = [&] {
        return as_folder ? RemoveDirectoryW(wide.c_str()) : DeleteFileW(wide.c_str());
    };
    if (remove())
        return;
    DWORD error = GetLastError();
    if (is_not_found(error))
        return;
    if (error == ERROR_ACCESS_DENIED && clear_read_only(path, attributes)) {
        if (remove())
            return;
        error = GetLastError();
    }
    fail_on("remove", path, error_code_of(error));
}

void remove_entry(const std::string& path, DWORD attributes) {
    if (is_folder(attributes))
        for (const Entry& entry : folder_entries(path))
            remove_entry(path + "/" + entry.name, entry.attributes);
    remove_one(path, attributes);
}

} // namespace

EntryKind entry_kind(const std::string& path) {
    // Without a closing separator, the attributes are those of a link itself.
    const DWORD attributes = GetFileAttributesW(to_path(without_closing_separators(path)).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (is_not_found(error))
            return EntryKind::missing;
        fail_on("read", path, error_code_of(error));
    }
    if (is_link(attributes))
        return EntryKind::link;
    return is_folder(attributes) ? EntryKind::folder : EntryKind::other;
}

void remove_tree(const std::string& path) {
    const std::string target = without_closing_separators(path);
    const DWORD attributes = GetFileAttributesW(to_path(target).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (is_not_found(error))
            return;
        fail_on("remove", target, error_code_of(error));
    }
    remove_entry(target, attributes);
}

} // namespace logger
