/*
 * Turns removal's requests into NT system calls and hands their NTSTATUS back unchanged.
 * RemovalCalls makes the calls; the free functions after it fill the block for a rename, an
 * attribute change or a deletion and send it through set_information, so a derived RemovalCalls
 * sees those requests too. The entry must already be open with the access that its request needs.
 * The last functions sort a status by way of its Win32 error.
 */
#include "base/removal_calls_win32.h"

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/file_system_win32.h"

extern "C" {
NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE, HANDLE, PIO_APC_ROUTINE, PVOID, PIO_STATUS_BLOCK, PVOID,
                                    ULONG, FILE_INFORMATION_CLASS, BOOLEAN, PUNICODE_STRING,
                                    BOOLEAN);
NTSTATUS NTAPI RtlDosPathNameToNtPathName_U_WithStatus(PCWSTR, PUNICODE_STRING, PWSTR*, PVOID);
}

namespace logger {

NTSTATUS RemovalCalls::open(const OpenRequest& request, HANDLE& opened) {
    std::wstring name(request.name);
    UNICODE_STRING object_name{};
    bool converted = false;
    if (request.parent == nullptr) {
        const NTSTATUS status =
            RtlDosPathNameToNtPathName_U_WithStatus(name.c_str(), &object_name, nullptr, nullptr);
        if (!NT_SUCCESS(status))
            return status;
        converted = true;
    } else {
        // Points into name, which must therefore outlive the open. Lengths are in bytes without a
        // terminator: "a.log" gives 10.
        object_name.Buffer = name.data();
        object_name.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
        object_name.MaximumLength = object_name.Length;
    }
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &object_name, 0, request.parent, nullptr);
    IO_STATUS_BLOCK status_block{};
    // FILE_SYNCHRONOUS_IO_NONALERT needs SYNCHRONIZE in request.access, or the open fails. It also
    // makes later calls on the handle finish before they return, so their status blocks can live
    // on the stack.
    const NTSTATUS status = NtCreateFile(
        &opened, request.access, &attributes, &status_block, nullptr, request.attributes_if_created,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, request.disposition,
        request.options | FILE_OPEN_FOR_BACKUP_INTENT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
    // Only the converted name owns its buffer; the other one belongs to the string.
    if (converted)
        RtlFreeUnicodeString(&object_name);
    return status;
}

NTSTATUS RemovalCalls::attributes(HANDLE entry, DWORD& attributes) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    IO_STATUS_BLOCK status_block{};
    const NTSTATUS status = NtQueryInformationFile(entry, &status_block, &info, sizeof info,
                                                   FileAttributeTagInformation);
    // On failure this gives 0, so the status has to be looked at first.
    attributes = info.FileAttributes;
    return status;
}

NTSTATUS RemovalCalls::list(HANDLE folder, bool restart, void* buffer, ULONG size) {
    IO_STATUS_BLOCK status_block{};
    // FALSE asks for as many entries as fit in the buffer. The handle remembers the position, so a
    // listing starts with restart set and goes on without it.
    return NtQueryDirectoryFile(folder, nullptr, nullptr, nullptr, &status_block, buffer, size,
                                FileIdBothDirectoryInformation, FALSE, nullptr, restart);
}

NTSTATUS RemovalCalls::set_information(HANDLE entry, const void* information, ULONG size,
                                       ULONG kind) {
    // Taken by number: the headers' enumeration ends before the newer classes.
    using SetInformation = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, ULONG);
    // Looked up on the first call and kept, as ntdll.dll stays loaded for the life of the process.
    static const auto set_information_file =
        reinterpret_cast<SetInformation>(reinterpret_cast<void (*)()>(
            GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtSetInformationFile")));
    IO_STATUS_BLOCK status_block{};
    return set_information_file(entry, &status_block, const_cast<void*>(information), size, kind);
}

void RemovalCalls::close(HANDLE entry) {
    CloseHandle(entry);
}

void RemovalCalls::pause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

NTSTATUS rename_into(RemovalCalls& calls, const EntryHandle& entry, HANDLE into,
                     std::wstring_view name) {
    // The name follows the fixed fields without a terminator. The structure's size already counts
    // one character and padding, so the buffer is slightly larger than needed: on 64-bit Windows
    // "a.log" takes 24 + 10 bytes.
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = into;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, name.data(), rename->FileNameLength);
    return calls.set_information(entry.get(), buffer.data(), static_cast<ULONG>(buffer.size()),
                                 file_rename_information);
}

NTSTATUS set_attributes(RemovalCalls& calls, const EntryHandle& entry, DWORD attributes) {
    FILE_BASIC_INFO info{}; // times of zero stay as they are
    // Zero would leave the attributes as they are.
    info.FileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
    return calls.set_information(entry.get(), &info, sizeof info, file_basic_information);
}

NTSTATUS delete_at_once(RemovalCalls& calls, const EntryHandle& entry) {
    // The class takes a single ULONG of flags, here 0x1 | 0x2 | 0x10 = 0x13.
    const ULONG posix =
        disposition_delete | disposition_posix_semantics | disposition_ignore_read_only;
    return calls.set_information(entry.get(), &posix, sizeof posix,
                                 file_disposition_information_ex);
}

NTSTATUS mark_for_deletion(RemovalCalls& calls, const EntryHandle& entry) {
    // This older class has no flag to ignore read-only: such an entry is refused until
    // set_attributes clears that attribute, and a folder must be empty.
    const BOOLEAN mark = TRUE;
    return calls.set_information(entry.get(), &mark, sizeof mark, file_disposition_information);
}

std::error_code status_code(NTSTATUS status) {
    return system_code(RtlNtStatusToDosError(status));
}

bool is_gone(NTSTATUS status) {
    // A pending deletion is tested by its status, since its Win32 error is the same as for a plain
    // refusal.
    const DWORD error = RtlNtStatusToDosError(status);
    return is_missing(error) || status == status_delete_pending;
}

bool is_held_status(NTSTATUS status) {
    return is_held(RtlNtStatusToDosError(status));
}

bool is_unsupported(NTSTATUS status) {
    // status_invalid_info_class arrives here as ERROR_INVALID_PARAMETER, but so does a malformed
    // request; the answer means something only for a well-formed one.
    const DWORD error = RtlNtStatusToDosError(status);
    return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED;
}

} // namespace logger
