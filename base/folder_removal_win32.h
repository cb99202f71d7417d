#pragma once

// The Windows calls that removal makes, behind one narrow interface, so that tests can script
// what a Windows version or file system answers which the test machine does not (a deletion
// already pending, POSIX deletion, a junction) and see what the removal then does.

#include <windows.h>
#include <winternl.h>

#include <chrono>
#include <string>
#include <string_view>

#include "base/folder_removal.h"

namespace logger {

// What an entry is opened with: relative to the open folder `parent`, or, without one, `name`
// is a whole path (as the file-system edge gives it, "C:/output" or its "\\?\" form).
struct OpenRequest {
    HANDLE parent = nullptr;
    std::wstring_view name;
    ACCESS_MASK access = 0;
    ULONG options = 0;               // NtCreateFile's: FILE_OPEN_REPARSE_POINT and the like
    ULONG disposition = FILE_OPEN;   // or FILE_CREATE
    ULONG attributes_if_created = 0; // FILE_ATTRIBUTE_HIDDEN and the like
};

// Each call gives the system's NTSTATUS, so that a pending deletion (STATUS_DELETE_PENDING) is
// told from access denied, which both are as Win32 errors.
class RemovalCalls {
  public:
    virtual ~RemovalCalls() = default;
    // NtCreateFile; the caller closes `opened` with close.
    virtual NTSTATUS open(const OpenRequest& request, HANDLE& opened);
    virtual void close(HANDLE entry);
    // The entry's attributes as its handle gives them (FileAttributeTagInformation).
    virtual NTSTATUS attributes(HANDLE entry, DWORD& attributes);
    // NtQueryDirectoryFile for FileIdBothDirectoryInformation into buffer; from the first entry
    // on with restart. STATUS_NO_MORE_FILES at the end.
    virtual NTSTATUS list(HANDLE folder, bool restart, void* buffer, ULONG size);
    // NtSetInformationFile for the information class numbered `kind` (below): deletion,
    // renaming and attributes.
    virtual NTSTATUS set_information(HANDLE entry, const void* information, ULONG size, ULONG kind);
    // Waits before the next attempt at what a hold refused.
    virtual void pause(std::chrono::milliseconds duration);
};

// remove_tree (keep_root false) and remove_contents (true, leaving the entry `kept` at the top
// where one is named), making their calls through `calls`.
void remove_through(RemovalCalls& calls, const std::string& path, bool keep_root,
                    const std::string& kept = {});

// The prefix of the hidden folder, inside the folder being emptied, into which entries are moved
// before they are deleted, where the system keeps a deleted entry's name until every program
// that holds it lets go. What such a hold keeps there goes with a later run.
inline constexpr std::wstring_view removal_folder_prefix = L".being-removed-";
static_assert(
    [] {
        if (removal_folder_prefix.size() != removal_folder_name_start.size())
            return false;
        for (std::size_t i = 0; i < removal_folder_prefix.size(); ++i)
            if (removal_folder_prefix[i] != static_cast<wchar_t>(removal_folder_name_start[i]))
                return false;
        return true;
    }(),
    "the wide form of removal_folder_name_start");

// The information classes and status codes that the headers of older SDKs lack.
inline constexpr ULONG file_basic_information = 4;
inline constexpr ULONG file_rename_information = 10;
inline constexpr ULONG file_disposition_information = 13;
inline constexpr ULONG file_disposition_information_ex = 64;
inline constexpr ULONG disposition_delete = 0x1;
inline constexpr ULONG disposition_posix_semantics = 0x2;
inline constexpr ULONG disposition_ignore_read_only = 0x10;
inline constexpr NTSTATUS status_delete_pending = static_cast<NTSTATUS>(0xC0000056);
inline constexpr NTSTATUS status_directory_not_empty = static_cast<NTSTATUS>(0xC0000101);
inline constexpr NTSTATUS status_sharing_violation = static_cast<NTSTATUS>(0xC0000043);
inline constexpr NTSTATUS status_access_denied = static_cast<NTSTATUS>(0xC0000022);
inline constexpr NTSTATUS status_cannot_delete = static_cast<NTSTATUS>(0xC0000121);
inline constexpr NTSTATUS status_no_such_file = static_cast<NTSTATUS>(0xC000000F);
inline constexpr NTSTATUS status_no_more_files = static_cast<NTSTATUS>(0x80000006);
inline constexpr NTSTATUS status_object_name_collision = static_cast<NTSTATUS>(0xC0000035);
inline constexpr NTSTATUS status_invalid_info_class = static_cast<NTSTATUS>(0xC0000003);
inline constexpr NTSTATUS status_not_supported = static_cast<NTSTATUS>(0xC00000BB);

} // namespace logger
