// Links on Windows. Symbolic links need the right to make them (an administrator, or developer
// mode with SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE); junctions need no right. Wine 8 makes
// neither: its CreateSymbolicLinkW reports success and makes nothing, and it refuses
// FSCTL_SET_REPARSE_POINT as not supported. So every attempt is checked by looking at what is
// there afterwards. Wine does show a host's symbolic link to a folder as a folder reparse point,
// which serves the tests where a link must be refused.

#include "support/links.h"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "sources/file_system.h"

#ifndef SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
#define SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE 0x2
#endif

namespace logger::testing {
namespace {

// The path with the system's own separators, as a link's stored target must have them.
std::wstring native(const std::string& path) {
    return to_path(path).make_preferred().wstring();
}

std::string error_text(DWORD error) {
    return std::system_category().message(static_cast<int>(error)) + " (error " +
           std::to_string(error) + ")";
}

DWORD attributes_of(const std::string& path) {
    return GetFileAttributesW(native(path).c_str());
}

// Symbolic links, the unprivileged way first. Empty when made; otherwise why not.
std::string make_symbolic_link(LinkKind kind, const std::string& target, const std::string& link) {
    const DWORD folder = kind == LinkKind::folder_link ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    std::string refusals;
    for (const bool unprivileged : {true, false}) {
        const DWORD flags =
            folder | (unprivileged ? SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE : 0);
        const bool made = CreateSymbolicLinkW(native(link).c_str(), native(target).c_str(), flags);
        const DWORD error = GetLastError();
        if (made && is_link(link))
            return {};
        refusals += std::string(refusals.empty() ? "" : "; ") + "CreateSymbolicLinkW " +
                    (unprivileged ? "with" : "without") +
                    " SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE " +
                    (made ? "reported success but made no link" : "failed: " + error_text(error));
    }
    return refusals;
}

// The layout of a mount-point reparse point (a junction), as the file system takes it.
struct MountPointData {
    DWORD ReparseTag;
    WORD ReparseDataLength;
    WORD Reserved;
    WORD SubstituteNameOffset;
    WORD SubstituteNameLength;
    WORD PrintNameOffset;
    WORD PrintNameLength;
    WCHAR PathBuffer[MAX_PATH * 2 + 8];
};

// A junction: an empty folder turned into a mount point. Empty when made; otherwise why not.
std::string make_junction(const std::string& target, const std::string& link) {
    const std::wstring print_name = native(target);
    const std::wstring substitute = L"\\??\\" + print_name;
    if (substitute.size() + print_name.size() + 2 > MAX_PATH * 2 + 8)
        return "the junction's target is too long";
    if (!CreateDirectoryW(native(link).c_str(), nullptr))
        return "cannot create the junction's folder: " + error_text(GetLastError());
    const HANDLE folder =
        CreateFileW(native(link).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        RemoveDirectoryW(native(link).c_str());
        return "cannot open the junction's folder: " + error_text(error);
    }
    MountPointData data{};
    data.ReparseTag = IO_REPARSE_TAG_MOUNT_POINT;
    const auto bytes = [](const std::wstring& text) { return static_cast<WORD>(text.size() * 2); };
    data.SubstituteNameLength = bytes(substitute);
    data.PrintNameOffset = static_cast<WORD>(bytes(substitute) + 2);
    data.PrintNameLength = bytes(print_name);
    std::memcpy(data.PathBuffer, substitute.c_str(), bytes(substitute) + 2);
    std::memcpy(reinterpret_cast<char*>(data.PathBuffer) + data.PrintNameOffset, print_name.c_str(),
                bytes(print_name) + 2);
    // The four offsets and lengths, then both names with their closing zeros.
    data.ReparseDataLength = static_cast<WORD>(8 + data.PrintNameOffset + bytes(print_name) + 2);
    DWORD returned = 0;
    const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, &data,
                                      data.ReparseDataLength + 8, nullptr, 0, &returned, nullptr);
    const DWORD error = GetLastError();
    CloseHandle(folder);
    if (made && is_link(link))
        return {};
    RemoveDirectoryW(native(link).c_str());
    return made ? "FSCTL_SET_REPARSE_POINT reported success but made no junction"
                : "FSCTL_SET_REPARSE_POINT failed: " + error_text(error);
}

// Wine's own functions, present only under Wine.
bool under_wine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string unix_path(const std::string& path) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // Through void (*)(), the cast that says the function's type is known.
    const auto to_unix = reinterpret_cast<ToUnix>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* converted = to_unix ? to_unix(native(path).c_str()) : nullptr;
    if (converted == nullptr)
        throw LinkNotMade("Wine gives no host path for " + path);
    std::string result = converted;
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

// Whether the condition holds within a few seconds.
template <typename Condition> bool soon(Condition condition) {
    for (int tries = 0; tries < 1000; ++tries) {
        if (condition())
            return true;
        Sleep(10);
    }
    return condition();
}

// Starts a host program, which Wine runs as such. Wine gives no handle to wait for it, so the
// caller waits for its effect.
void run_on_host(const std::string& command) {
    std::wstring line = to_path(command).wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        throw LinkNotMade("Wine cannot start the host's " + command + ": " +
                          error_text(GetLastError()));
    for (const HANDLE handle : {process.hThread, process.hProcess})
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
}

} // namespace

void make_link(LinkKind kind, const std::string& target, const std::string& link) {
    const std::string refusals = kind == LinkKind::junction
                                     ? make_junction(target, link)
                                     : make_symbolic_link(kind, target, link);
    if (!refusals.empty())
        throw LinkNotMade("no link made: " + refusals);
}

HostFolderLink::HostFolderLink(const std::string& target, const std::string& link) {
    try {
        make_link(LinkKind::folder_link, target, link);
    } catch (const LinkNotMade& refused) {
        if (!under_wine())
            throw;
        run_on_host("/bin/ln -s -- \"" + unix_path(target) + "\" \"" + unix_path(link) + "\"");
        if (!soon([&] { return is_link(link); }))
            throw LinkNotMade(std::string(refused.what()) +
                              "; the host's ln made no link that Wine shows as one");
        made_on_host_ = link;
    }
}

HostFolderLink::~HostFolderLink() {
    if (made_on_host_.empty())
        return;
    try {
        run_on_host("/bin/rm -f -- \"" + unix_path(made_on_host_) + "\"");
        soon([&] { return !is_there(made_on_host_); });
    } catch (const LinkNotMade&) {
        // Left in the temp folder of Wine's prefix.
    }
}

bool is_link(const std::string& path) {
    const DWORD attributes = attributes_of(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool is_there(const std::string& path) {
    return attributes_of(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace logger::testing
