#pragma once

// The Windows calls that removal makes, behind one narrow interface, so that tests can script
// what a Windows version or file system answers which the test machine does not (a deletion
// already pending, POSIX deletion, a junction) and see what the removal then does; and the few
// requests removal builds on them (a handle closed through them, a rename, an attribute change,
// a deletion), each of which goes through the interface as well.

#include <windows.h>
#include <winternl.h>

#include <chrono>
#include <string_view>
#include <system_error>
#include <utility>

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

// A handle that the calls opened, closed through them when it goes.
class EntryHandle {
  public:
    explicit EntryHandle(RemovalCalls& calls) : calls_(&calls) {}
    EntryHandle(EntryHandle&& other) noexcept
        : calls_(other.calls_), handle_(std::exchange(other.handle_, nullptr)) {}
    EntryHandle& operator=(EntryHandle&& other) noexcept {
        std::swap(calls_, other.calls_);
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~EntryHandle() { close(); }
    HANDLE get() const { return handle_; }
    // Where an open puts the new handle, this one's earlier handle closed first.
    HANDLE* receive() {
        close();
        return &handle_;
    }
    void close() {
        if (handle_ != nullptr)
            calls_->close(std::exchange(handle_, nullptr));
    }

  private:
    RemovalCalls* calls_;
    HANDLE handle_ = nullptr;
};

// Moves the open entry into the open folder `into`, under `name`, never over an entry there.
NTSTATUS rename_into(RemovalCalls& calls, const EntryHandle& entry, HANDLE into,
                     std::wstring_view name);

// Sets the entry's attributes through its own handle, never a link's target's; its times stay.
NTSTATUS set_attributes(RemovalCalls& calls, const EntryHandle& entry, DWORD attributes);

// Deletes the entry with POSIX semantics, read-only or not: its name goes at once, even while
// another program holds it with delete sharing. Unsupported before Windows 10 version 1809, and
// on FAT, exFAT and network file systems.
NTSTATUS delete_at_once(RemovalCalls& calls, const EntryHandle& entry);

// Marks the entry to be deleted when its last handle closes; its name stays until then.
NTSTATUS mark_for_deletion(RemovalCalls& calls, const EntryHandle& entry);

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

// What the calls' answers mean, in the terms of the file-system edge.
std::error_code status_code(NTSTATUS status);
// Nothing is there, or it is already on its way out.
bool is_gone(NTSTATUS status);
// Another program holds the entry and does not share it as asked.
bool is_held_status(NTSTATUS status);
// What a system answers for an information class that it, or the file system, does not have:
// Windows before 10 version 1809 an unknown class (ERROR_INVALID_PARAMETER), FAT and network
// file systems ERROR_NOT_SUPPORTED or ERROR_INVALID_FUNCTION.
bool is_unsupported(NTSTATUS status);

} // namespace logger
