// Removal on Windows, bound to handles, in two walks over the tree. Every entry is opened relative
// to its parent's handle and as itself (a reparse point, junction or symbolic link, is never
// followed), and only the handles of the folders on the way down stay open, so that a tree of
// any size is removed with a handful of handles.
//
// The first walk opens every entry as its removal will, with the least access that removal
// needs, and lets it go again: an entry that another program holds is found, together with every
// other held entry, before anything is removed. The second walk deletes each entry through its
// own handle, a folder after what it holds. Where the system has POSIX deletion, the name goes at
// once even while a scanner holds the entry; elsewhere (FAT and exFAT, network shares, older
// versions of Windows) an entry held with delete sharing keeps its name until it is let go, so
// each entry is first moved into a hidden folder inside the folder being emptied: the names of
// the new output are free at once, and what a hold keeps in the hidden folder goes with a later
// run.

#include "base/folder_removal_win32.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "base/brief_holds_win32.h"
#include "base/file_system.h"
#include "base/file_system_win32.h"
#include "base/folder_removal.h"
#include "base/kept_texts.h"
#include "base/removal_calls_win32.h"
#include "base/text_encoding.h"
#include "base/text_encoding_win32.h"

namespace logger {

namespace {

// Every reparse point counts as a link here: removal never enters one, whatever its kind.
bool is_link(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool is_folder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !is_link(attributes);
}

bool is_read_only(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// A name for messages: one that is not valid UTF-16 (NTFS allows a lone surrogate) is shown with
// U+FFFD in its place, while the entry itself is reached by its own UTF-16 name.
std::string shown_name(const std::wstring& name) {
    return utf8_from_utf16_lossy(as_utf16(name));
}

// What removal asks of an entry: to delete it and to read its attributes; to clear its
// read-only attribute only where it has one; for a folder, to list it. Never to read a file's
// data, which a program that shares writing and deletion may refuse and a virus scanner would
// look at.
ACCESS_MASK removal_access(DWORD listed_attributes) {
    ACCESS_MASK access = DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    if (is_read_only(listed_attributes))
        access |= FILE_WRITE_ATTRIBUTES;
    if (is_folder(listed_attributes))
        access |= FILE_LIST_DIRECTORY | FILE_TRAVERSE;
    return access;
}

// A folder that stays (the one being emptied, or one held elsewhere whose entries are looked at).
constexpr ACCESS_MASK listing_access =
    FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;

constexpr ULONG as_itself = FILE_OPEN_REPARSE_POINT;

struct Listed {
    std::wstring name;
    DWORD attributes;
};

// An entry another program holds: its path and whether it is a folder.
struct HeldEntry {
    std::string path;
    bool folder;
};

// How many held entries a failure names besides the first.
constexpr std::size_t named_besides = 3;

std::string named(const HeldEntry& entry) {
    return (entry.folder ? "the folder '" : "'") + entry.path + "'";
}

// Names every held entry, the first in the usual shape, so that they are all closed in one go:
//   cannot write 'C:/output/statistics.xlsx': File already open, please close the file and try
//   again; also held open: 'C:/output/statistics.csv', the folder 'C:/output/recipes' and 2 more
[[noreturn]] void fail_held(const std::vector<HeldEntry>& held) {
    const HeldEntry& first = held.front();
    std::string reason = first.folder ? kept_texts::folder_in_use : kept_texts::file_already_open;
    const std::size_t shown = std::min(held.size() - 1, named_besides);
    const std::size_t more = held.size() - 1 - shown;
    for (std::size_t i = 1; i <= shown; ++i) {
        reason += i == 1 ? "; also held open: " : (i == shown && more == 0 ? " and " : ", ");
        reason += named(held[i]);
    }
    if (more > 0)
        reason += " and " + std::to_string(more) + " more";
    throw FileError(first.folder ? "cannot remove" : "cannot write", first.path, reason,
                    system_code(ERROR_SHARING_VIOLATION));
}

class Removal {
  public:
    Removal(RemovalCalls& calls, std::wstring kept)
        : calls_(calls), holds_([&calls](std::chrono::milliseconds pause) { calls.pause(pause); }),
          removal_folder_(calls), kept_(std::move(kept)) {}

    void remove(const std::string& path, bool keep_root) {
        const std::string target = without_closing_separators(path);
        const std::wstring wide = to_path(target).wstring();
        EntryHandle root(calls_);
        DWORD attributes = 0;
        // Kept, the folder is only listed; removed, it may be a read-only file as well.
        const ACCESS_MASK access =
            keep_root ? listing_access
                      : removal_access(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
        const NTSTATUS status = holds_.waited_out(
            [&] {
                const NTSTATUS opened =
                    calls_.open({nullptr, wide, access, as_itself}, *root.receive());
                return NT_SUCCESS(opened) ? calls_.attributes(root.get(), attributes) : opened;
            },
            [](NTSTATUS s) { return is_held_status(s) || s == status_access_denied; });
        if (is_gone(status) && !keep_root)
            return;
        if (!NT_SUCCESS(status)) {
            if (is_held_status(status))
                fail_held({{target, is_folder_at(wide)}});
            fail_on("remove", target, status_code(status));
        }
        if (!is_folder(attributes)) {
            if (keep_root)
                fail_on("remove", target, system_code(ERROR_DIRECTORY));
            delete_entry(root, target, attributes, true);
            return;
        }
        find_holds(root, target, wide);
        make_removal_folder(root);
        empty(root.get(), target, true);
        drop_removal_folder();
        if (!keep_root)
            delete_entry(root, target, attributes, true);
    }

  private:
    // The entries of an open folder, read through its handle. A first listing that finds
    // nothing at all (some file systems give no "." and "..") is an empty folder.
    std::vector<Listed> entries_of(HANDLE folder, const std::string& path) {
        std::vector<Listed> entries;
        std::vector<char> buffer(64 * 1024);
        for (bool restart = true;; restart = false) {
            const NTSTATUS status =
                calls_.list(folder, restart, buffer.data(), static_cast<ULONG>(buffer.size()));
            if (status == status_no_more_files || (restart && status == status_no_such_file))
                return entries;
            if (!NT_SUCCESS(status))
                fail_on("remove", path, status_code(status));
            for (const char* at = buffer.data();;) {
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

    static bool is_removal_folder(const std::wstring& name) {
        return name.starts_with(removal_folder_prefix);
    }

    // The entry at the top that the removal leaves, if any, its name compared as Windows does.
    bool is_kept(const std::wstring& name) const {
        return !kept_.empty() &&
               CompareStringOrdinal(name.data(), static_cast<int>(name.size()), kept_.data(),
                                    static_cast<int>(kept_.size()), TRUE) == CSTR_EQUAL;
    }

    // Opens the entry as its removal will, attributes and all.
    NTSTATUS open_entry(HANDLE folder, const Listed& entry, EntryHandle& opened,
                        DWORD& attributes) {
        const NTSTATUS status = calls_.open(
            {folder, entry.name, removal_access(entry.attributes), as_itself}, *opened.receive());
        return NT_SUCCESS(status) ? calls_.attributes(opened.get(), attributes) : status;
    }

    // A failure to open an entry that a moment may mend: a hold, or access denied to an entry
    // that is not read-only (a scanner that opened it without sharing deletion).
    static bool may_pass(NTSTATUS status, const Listed& entry) {
        return is_held_status(status) ||
               (status == status_access_denied && !is_read_only(entry.attributes));
    }

    // An entry that the first walk could not open for a reason that a moment may mend, with its
    // whole path to try it again by.
    struct Refused {
        std::string path;
        std::wstring whole_path;
        DWORD attributes; // as listed
        NTSTATUS status;
    };

    // The first walk: every entry opened as for its removal and let go again. Those refused are
    // tried again, without walking the tree again, until none is refused or the budget is spent;
    // then every held entry is named at once.
    void find_holds(const EntryHandle& root, const std::string& path,
                    const std::wstring& whole_path) {
        std::vector<Refused> refused;
        check_contents(root.get(), path, whole_path, true, refused);
        holds_.restart_pauses();
        while (!refused.empty() && holds_.pause())
            std::erase_if(refused, [&](Refused& entry) {
                EntryHandle opened(calls_);
                entry.status = calls_.open(
                    {nullptr, entry.whole_path, removal_access(entry.attributes), as_itself},
                    *opened.receive());
                return NT_SUCCESS(entry.status) || is_gone(entry.status);
            });
        std::vector<HeldEntry> held;
        for (const Refused& entry : refused)
            if (is_held_status(entry.status))
                held.push_back({entry.path, is_folder(entry.attributes)});
        if (!held.empty())
            fail_held(held);
        if (!refused.empty())
            fail_on("remove", refused.front().path, status_code(refused.front().status));
    }

    void check_contents(HANDLE folder, const std::string& path, const std::wstring& whole_path,
                        bool at_root, std::vector<Refused>& refused) {
        for (const Listed& entry : entries_of(folder, path)) {
            if (at_root && is_removal_folder(entry.name))
                continue; // an earlier run's leftovers, already deleted: never in the way
            if (at_root && is_kept(entry.name))
                continue;
            const std::string entry_path = path + "/" + shown_name(entry.name);
            const std::wstring entry_whole_path = whole_path + L"\\" + entry.name;
            EntryHandle opened(calls_);
            DWORD attributes = 0;
            const NTSTATUS status = open_entry(folder, entry, opened, attributes);
            if (NT_SUCCESS(status)) {
                if (is_folder(attributes) && is_folder(entry.attributes))
                    check_contents(opened.get(), entry_path, entry_whole_path, false, refused);
            } else if (is_gone(status)) {
                continue;
            } else if (may_pass(status, entry)) {
                refused.push_back({entry_path, entry_whole_path, entry.attributes, status});
                // What a held folder holds may be held too: looked at without asking to delete.
                if (is_folder(entry.attributes) &&
                    NT_SUCCESS(calls_.open(
                        {folder, entry.name, listing_access, as_itself | FILE_DIRECTORY_FILE},
                        *opened.receive())))
                    check_contents(opened.get(), entry_path, entry_whole_path, false, refused);
            } else {
                fail_on("remove", entry_path, status_code(status));
            }
        }
    }

    // The second walk: everything in the open folder deleted, folders after what they hold.
    void empty(HANDLE folder, const std::string& path, bool at_root) {
        for (const Listed& entry : entries_of(folder, path)) {
            const std::string entry_path = path + "/" + shown_name(entry.name);
            if (at_root && is_removal_folder(entry.name)) {
                if (entry.name != removal_folder_name_)
                    remove_leftovers(folder, entry, entry_path);
                continue;
            }
            if (at_root && is_kept(entry.name))
                continue;
            EntryHandle opened(calls_);
            DWORD attributes = 0;
            const NTSTATUS status =
                holds_.waited_out([&] { return open_entry(folder, entry, opened, attributes); },
                                  [&](NTSTATUS s) { return may_pass(s, entry); });
            if (is_gone(status))
                continue;
            if (!NT_SUCCESS(status)) {
                if (is_held_status(status))
                    fail_held({{entry_path, is_folder(entry.attributes)}});
                fail_on("remove", entry_path, status_code(status));
            }
            // Listed as a folder and still one: emptied first. Anything else that took its
            // place since the listing is deleted as itself.
            if (is_folder(attributes) && is_folder(entry.attributes))
                empty(opened.get(), entry_path, false);
            delete_entry(opened, entry_path, attributes, true);
        }
    }

    // An earlier run's hidden folder: whatever of it can go now goes, without waiting; what a
    // hold still keeps stays for a later run.
    void remove_leftovers(HANDLE folder, const Listed& entry, const std::string& path) {
        try {
            EntryHandle opened(calls_);
            DWORD attributes = 0;
            if (!NT_SUCCESS(open_entry(folder, entry, opened, attributes)))
                return;
            if (is_folder(attributes) && is_folder(entry.attributes))
                for (const Listed& inner : entries_of(opened.get(), path))
                    remove_leftovers(opened.get(), inner, path + "/" + shown_name(inner.name));
            delete_entry(opened, path, attributes, false);
        } catch (const std::filesystem::filesystem_error&) {
            // Left for a later run.
        }
    }

    // A hidden folder for this removal, beside the entries it takes; none (entries are then
    // deleted where they are) where it cannot be made.
    void make_removal_folder(const EntryHandle& root) {
        for (int number = 1; number <= 16; ++number) {
            std::wstring name = std::wstring(removal_folder_prefix) + std::to_wstring(number);
            const NTSTATUS status = calls_.open(
                {root.get(), name, listing_access | FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY,
                 as_itself | FILE_DIRECTORY_FILE, FILE_CREATE,
                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
                *removal_folder_.receive());
            if (NT_SUCCESS(status)) {
                removal_folder_name_ = std::move(name);
                root_ = root.get();
                return;
            }
            removal_folder_.close();
            if (status != status_object_name_collision)
                return;
        }
    }

    // The hidden folder goes once empty; what a hold keeps in it stays, hidden, for a later run.
    void drop_removal_folder() {
        if (removal_folder_.get() == nullptr)
            return;
        removal_folder_.close();
        EntryHandle folder(calls_);
        const OpenRequest request{root_, removal_folder_name_,
                                  removal_access(FILE_ATTRIBUTE_DIRECTORY),
                                  as_itself | FILE_DIRECTORY_FILE};
        if (NT_SUCCESS(calls_.open(request, *folder.receive())))
            delete_through(folder, 0);
    }

    // Moves the open entry into the hidden folder under a name of its own.
    bool move_aside(const EntryHandle& entry) {
        if (removal_folder_.get() == nullptr)
            return false;
        return NT_SUCCESS(
            rename_into(calls_, entry, removal_folder_.get(), std::to_wstring(++moved_)));
    }

    // Clears the read-only attribute through the entry's own handle, never a link's target's.
    bool clear_read_only(const EntryHandle& entry, DWORD attributes) {
        if (!is_read_only(attributes))
            return false;
        // Only the attributes that may be set are passed on.
        return NT_SUCCESS(
            set_attributes(calls_, entry,
                           attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY) &
                               (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE |
                                FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY)));
    }

    // One attempt to delete an open entry through its handle: at once where the system has
    // POSIX deletion, otherwise moved aside (once) and marked, to go when the last handle closes.
    NTSTATUS delete_through(const EntryHandle& entry, DWORD attributes, bool* moved = nullptr) {
        if (posix_deletion_) {
            const NTSTATUS status = delete_at_once(calls_, entry);
            if (!is_unsupported(status))
                return status;
            posix_deletion_ = false; // the file system has none: not asked again
        }
        if (moved != nullptr && !*moved)
            *moved = move_aside(entry);
        NTSTATUS status = mark_for_deletion(calls_, entry);
        if (status == status_cannot_delete || status == status_access_denied)
            if (clear_read_only(entry, attributes))
                status = mark_for_deletion(calls_, entry);
        return status;
    }

    // Deletes an open entry and lets it go. With must_go, what a moment may mend is waited
    // out, and a failure ends the removal; a folder that a hold keeps from being empty is
    // accepted once it is out of the way in the hidden folder.
    void delete_entry(EntryHandle& entry, const std::string& path, DWORD attributes, bool must_go) {
        bool moved = false;
        const NTSTATUS status = holds_.waited_out(
            [&] { return delete_through(entry, attributes, &moved); },
            [&](NTSTATUS s) {
                return must_go && (is_held_status(s) || s == status_directory_not_empty ||
                                   (s == status_access_denied && !is_read_only(attributes)));
            });
        entry.close();
        if (NT_SUCCESS(status) || is_gone(status) || !must_go ||
            (moved && status == status_directory_not_empty))
            return;
        fail_on("remove", path, status_code(status));
    }

    RemovalCalls& calls_;
    // One budget for the whole removal, however many entries wait.
    BriefHolds holds_;
    bool posix_deletion_ = true;
    HANDLE root_ = nullptr;
    EntryHandle removal_folder_;
    std::wstring kept_;
    std::wstring removal_folder_name_;
    unsigned long moved_ = 0;
};

} // namespace

void remove_through(RemovalCalls& calls, const std::string& path, bool keep_root,
                    const std::string& kept) {
    Removal(calls, to_path(kept).wstring()).remove(path, keep_root);
}

void remove_tree(const std::string& path) {
    RemovalCalls system;
    remove_through(system, path, false);
}

void remove_contents(const std::string& path, const std::string& kept) {
    RemovalCalls system;
    remove_through(system, path, true, kept);
}

namespace {

// Whether a reparse point is a link: a symbolic link or a junction. Other kinds (a cloud file's
// placeholder, a deduplicated file) are the files and folders they stand for. One whose kind
// cannot be read counts as a link, so that nothing is followed on a guess.
bool is_link_reparse_point(const std::wstring& path) {
    const HANDLE handle = CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return true;
    FILE_ATTRIBUTE_TAG_INFO info{};
    const bool read =
        GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info) != 0;
    CloseHandle(handle);
    return !read || !is_link(info.FileAttributes) || info.ReparseTag == IO_REPARSE_TAG_SYMLINK ||
           info.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT;
}

} // namespace

EntryKind entry_kind(const std::string& path) {
    // Without a closing separator, the attributes are those of a link itself.
    const std::wstring wide = to_path(without_closing_separators(path)).wstring();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (is_missing(error))
            return EntryKind::missing;
        fail_on("read", path, system_code(error));
    }
    if (is_link(attributes) && is_link_reparse_point(wide))
        return EntryKind::link;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder : EntryKind::other;
}

} // namespace logger
