// Removal on Windows, bound to handles. The whole tree is opened first, every entry relative to
// its parent's handle and as itself (a reparse point, junction or symbolic link, is never
// followed), and every handle is kept until its entry is gone. So a file that another program
// holds is found before anything is removed, nothing can take hold of an entry in between, and a
// folder swapped for a junction after its parent was listed is removed as the junction it has
// become: what is opened is what is listed, emptied and deleted, never a path walked again.

#include "base/folder_removal.h"

#include <windows.h>
#include <winternl.h>

#include <string>
#include <utility>
#include <vector>

#include "base/failure_texts.h"
#include "base/file_system.h"
#include "base/file_system_win32.h"
#include "base/text_encoding.h"

namespace logger {
namespace {

// From the Windows 10 SDK (version 1607 and 1809), which these headers predate.
constexpr auto file_disposition_info_ex = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);
constexpr DWORD disposition_delete = 0x1;
constexpr DWORD disposition_posix_semantics = 0x2;
constexpr DWORD disposition_ignore_read_only = 0x10;
struct DispositionInfoEx {
    DWORD flags;
};

bool is_link(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool is_folder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !is_link(attributes);
}

// A name for messages: one that is not valid UTF-16 (NTFS allows a lone surrogate) is shown with
// U+FFFD in its place, while the entry itself is reached by its own UTF-16 name.
std::string shown_name(const std::wstring& name) {
    return utf8_from_utf16_lossy(as_utf16(name));
}

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Handle() { close(); }
    HANDLE get() const { return handle_; }
    void close() {
        if (handle_ != nullptr)
            CloseHandle(std::exchange(handle_, nullptr));
    }

  private:
    HANDLE handle_ = nullptr;
};

// An entry opened for removal: its handle and what the handle says the entry is.
struct Opened {
    std::string path; // for messages
    Handle handle;
    DWORD attributes = 0;
};

constexpr ULONG share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Deletion, attribute changes and, for a folder, its listing (for a file, reading, which every
// program that lets others delete the file lets them do too).
constexpr ACCESS_MASK removal_access =
    DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | FILE_LIST_DIRECTORY | SYNCHRONIZE;

// Opens the entry `name` of the open folder `parent` as itself; an error code on failure.
DWORD open_in(HANDLE parent, const std::wstring& name, Handle& opened) {
    UNICODE_STRING object_name;
    object_name.Buffer = const_cast<wchar_t*>(name.c_str());
    object_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    object_name.MaximumLength = object_name.Length;
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &object_name, 0, parent, nullptr);
    IO_STATUS_BLOCK status_block{};
    HANDLE handle = nullptr;
    const NTSTATUS status = NtCreateFile(
        &handle, removal_access, &attributes, &status_block, nullptr, 0, share_all, FILE_OPEN,
        FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT | FILE_SYNCHRONOUS_IO_NONALERT,
        nullptr, 0);
    if (!NT_SUCCESS(status))
        return RtlNtStatusToDosError(status);
    opened = Handle(handle);
    return ERROR_SUCCESS;
}

DWORD attributes_of(HANDLE handle, DWORD& attributes) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info))
        return GetLastError();
    attributes = info.FileAttributes;
    return ERROR_SUCCESS;
}

struct Listed {
    std::wstring name;
    DWORD attributes;
};

// The entries of an open folder, read through its handle.
std::vector<Listed> entries_of(const Opened& folder) {
    std::vector<Listed> entries;
    alignas(8) char buffer[64 * 1024];
    FILE_INFO_BY_HANDLE_CLASS request = FileIdBothDirectoryRestartInfo;
    for (;;) {
        if (!GetFileInformationByHandleEx(folder.handle.get(), request, buffer, sizeof buffer)) {
            const DWORD error = GetLastError();
            if (error == ERROR_NO_MORE_FILES)
                return entries;
            fail_on("remove", folder.path, system_code(error));
        }
        request = FileIdBothDirectoryInfo;
        for (const char* at = buffer;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..")
                entries.push_back({std::move(name), info->FileAttributes});
            if (info->NextEntryOffset == 0)
                break;
            at += info->NextEntryOffset;
        }
    }
}

// A failure to open an entry of the tree. Held by another program (after brief holds are waited
// out): the removal has not begun, and the file is named as one the user must close.
[[noreturn]] void fail_to_open(const std::string& path, DWORD error) {
    if (is_held(error))
        throw FileError("cannot write", path, file_already_open, system_code(error));
    fail_on("remove", path, system_code(error));
}

// Opens everything in the open folder, each folder's entries before the folder itself in
// `order`, and moves the folder there last.
void open_contents(Opened folder, std::vector<Opened>& order) {
    for (const Listed& entry : entries_of(folder)) {
        Opened child{folder.path + "/" + shown_name(entry.name), Handle(), 0};
        const DWORD error = with_brief_holds_waited_out(
            [&] {
                const DWORD opened = open_in(folder.handle.get(), entry.name, child.handle);
                return opened == ERROR_SUCCESS ? attributes_of(child.handle.get(), child.attributes)
                                               : opened;
            },
            [&](DWORD e) {
                return is_held(e) || (e == ERROR_ACCESS_DENIED &&
                                      (entry.attributes & FILE_ATTRIBUTE_READONLY) == 0);
            });
        if (is_missing(error))
            continue; // gone since the listing
        if (error != ERROR_SUCCESS)
            fail_to_open(child.path, error);
        if (is_folder(child.attributes))
            open_contents(std::move(child), order);
        else
            order.push_back(std::move(child));
    }
    order.push_back(std::move(folder));
}

// Clears the read-only attribute through the entry's own handle, never a link's target's.
bool clear_read_only(const Opened& entry) {
    if ((entry.attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return false;
    FILE_BASIC_INFO info{}; // times of zero stay as they are
    info.FileAttributes =
        entry.attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY) &
        (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
         FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY);
    if (info.FileAttributes == 0)
        info.FileAttributes = FILE_ATTRIBUTE_NORMAL; // zero would leave the attributes as they are
    return SetFileInformationByHandle(entry.handle.get(), FileBasicInfo, &info, sizeof info) != 0;
}

// Deletes an open entry through its handle. POSIX semantics, where the system has them, take the
// name away at once even while a scanner still holds the entry; elsewhere the entry goes when
// the last handle on it closes, which the caller's close does.
DWORD delete_through(const Opened& entry) {
    DispositionInfoEx posix{disposition_delete | disposition_posix_semantics |
                            disposition_ignore_read_only};
    if (SetFileInformationByHandle(entry.handle.get(), file_disposition_info_ex, &posix,
                                   sizeof posix))
        return ERROR_SUCCESS;
    DWORD error = GetLastError();
    if (error != ERROR_INVALID_PARAMETER && error != ERROR_NOT_SUPPORTED &&
        error != ERROR_INVALID_FUNCTION && error != ERROR_CALL_NOT_IMPLEMENTED)
        return error;
    FILE_DISPOSITION_INFO disposition{TRUE};
    const auto mark = [&] {
        return SetFileInformationByHandle(entry.handle.get(), FileDispositionInfo, &disposition,
                                          sizeof disposition) != 0;
    };
    if (mark())
        return ERROR_SUCCESS;
    error = GetLastError();
    if (error == ERROR_ACCESS_DENIED && clear_read_only(entry) && mark())
        return ERROR_SUCCESS;
    return GetLastError();
}

void remove_opened(std::vector<Opened>& order) {
    for (Opened& entry : order) {
        const DWORD error = with_brief_holds_waited_out(
            [&] { return delete_through(entry); },
            // A folder whose last entry a scanner still holds is not empty until it lets go.
            [&](DWORD e) {
                return is_held(e) || e == ERROR_DIR_NOT_EMPTY ||
                       (e == ERROR_ACCESS_DENIED &&
                        (entry.attributes & FILE_ATTRIBUTE_READONLY) == 0);
            });
        if (error != ERROR_SUCCESS && !is_missing(error))
            fail_on("remove", entry.path, system_code(error));
        entry.handle.close();
    }
}

} // namespace

EntryKind entry_kind(const std::string& path) {
    // Without a closing separator, the attributes are those of a link itself.
    const DWORD attributes = GetFileAttributesW(to_path(without_closing_separators(path)).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (is_missing(error))
            return EntryKind::missing;
        fail_on("read", path, system_code(error));
    }
    if (is_link(attributes))
        return EntryKind::link;
    return is_folder(attributes) ? EntryKind::folder : EntryKind::other;
}

namespace {

// Removes what is at path, or, with keep_root, what the folder there holds.
void remove_below(const std::string& path, bool keep_root) {
    const std::string target = without_closing_separators(path);
    Opened root{target, Handle(), 0};
    const std::filesystem::path wide = to_path(target);
    const DWORD error = with_brief_holds_waited_out(
        [&] {
            const HANDLE handle =
                CreateFileW(wide.c_str(), removal_access, share_all, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (handle == INVALID_HANDLE_VALUE)
                return GetLastError();
            root.handle = Handle(handle);
            return attributes_of(handle, root.attributes);
        },
        [&](DWORD e) { return is_held(e) || e == ERROR_ACCESS_DENIED; });
    if (is_missing(error) && !keep_root)
        return;
    if (error != ERROR_SUCCESS)
        fail_to_open(target, error);
    if (keep_root && !is_folder(root.attributes))
        fail_on("remove", target, system_code(ERROR_DIRECTORY));
    std::vector<Opened> order;
    if (is_folder(root.attributes))
        open_contents(std::move(root), order);
    else
        order.push_back(std::move(root));
    // The folder comes last in the order, after everything it holds; kept, its handle closes
    // once the rest is gone.
    Opened kept;
    if (keep_root) {
        kept = std::move(order.back());
        order.pop_back();
    }
    remove_opened(order);
}

} // namespace

void remove_tree(const std::string& path) {
    remove_below(path, false);
}

void remove_contents(const std::string& path) {
    remove_below(path, true);
}

} // namespace logger
