// Removal on POSIX systems. Folders are opened relative to their parent and never through a
// link, so that a link, even one that takes a folder's place while the removal runs, is removed
// as a link and never leads out of the tree.

#include "base/folder_removal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

namespace logger {
namespace {

std::error_code error_code_of(int error) {
    return {error, std::generic_category()};
}

[[noreturn]] void fail_to_remove(const std::string& path, int error) {
    fail_on("remove", path, error_code_of(error));
}

struct Entry {
    std::string name;
    bool folder; // a folder itself, not a link to one
};

// Opens the folder `name` in `parent`; a link there is not followed and fails to open.
int open_folder(int parent, const char* name) {
    return openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void empty_folder(int folder, const std::string& path, const std::string& kept = {});

void remove_entry(int parent, const Entry& entry, const std::string& path) {
    bool folder_removal = entry.folder;
    if (entry.folder) {
        const int folder = open_folder(parent, entry.name.c_str());
        if (folder >= 0) {
            empty_folder(folder, path);
        } else if (errno == ELOOP || errno == ENOTDIR) {
            // Listed as a folder, but a link or a file has taken its place since: removed itself.
            folder_removal = false;
        } else if (errno != ENOENT) {
            fail_to_remove(path, errno);
        }
    }
    if (unlinkat(parent, entry.name.c_str(), folder_removal ? AT_REMOVEDIR : 0) != 0 &&
        errno != ENOENT)
        fail_to_remove(path, errno);
}

// Earlier versions copied read-only recipe folders as they were, so an output may hold folders
// that their owner cannot change. The owner may: the open folder is made the owner's to change,
// through itself, never through a link. Otherwise the removal below says what it cannot remove.
void let_owner_change(int folder) {
    struct stat status;
    if (fstat(folder, &status) == 0 && status.st_uid == geteuid() &&
        (status.st_mode & S_IRWXU) != S_IRWXU)
        fchmod(folder, (status.st_mode & 07777) | S_IRWXU);
}

// Removes everything in the open folder, which `path` names, but the entry named `kept`, and
// closes it.
void empty_folder(int folder, const std::string& path, const std::string& kept) {
    let_owner_change(folder);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(fdopendir(folder), closedir);
    if (!dir) {
        const int error = errno;
        close(folder);
        fail_to_remove(path, error);
    }
    // The whole listing first: entries removed while the folder is read may make it skip others.
    std::vector<Entry> entries;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0)
                fail_to_remove(path, errno);
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || (!kept.empty() && name == kept))
            continue;
        bool is_folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status;
            if (fstatat(dirfd(dir.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                // Gone since it was listed: nothing left to remove.
                if (errno == ENOENT)
                    continue;
                const int error = errno;
                fail_to_remove(path + "/" + entry->d_name, error);
            }
            is_folder = S_ISDIR(status.st_mode);
        }
        entries.push_back({std::string(name), is_folder});
    }
    for (const Entry& entry : entries)
        remove_entry(dirfd(dir.get()), entry, path + "/" + entry.name);
}

} // namespace

EntryKind entry_kind(const std::string& path) {
    struct stat status;
    if (lstat(without_closing_separators(path).c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return EntryKind::missing;
        fail_on("read", path, error_code_of(errno));
    }
    if (S_ISLNK(status.st_mode))
        return EntryKind::link;
    return S_ISDIR(status.st_mode) ? EntryKind::folder : EntryKind::other;
}

void remove_tree(const std::string& path) {
    const std::string target = without_closing_separators(path);
    const int folder = open_folder(AT_FDCWD, target.c_str());
    if (folder < 0) {
        if (errno == ENOENT)
            return;
        // A link (ELOOP) or a file (ENOTDIR): removed itself.
        if (errno != ELOOP && errno != ENOTDIR)
            fail_to_remove(target, errno);
        if (unlink(target.c_str()) != 0 && errno != ENOENT)
            fail_to_remove(target, errno);
        return;
    }
    empty_folder(folder, target);
    if (rmdir(target.c_str()) != 0 && errno != ENOENT)
        fail_to_remove(target, errno);
}

void remove_contents(const std::string& path, const std::string& kept) {
    const std::string target = without_closing_separators(path);
    const int folder = open_folder(AT_FDCWD, target.c_str());
    if (folder < 0)
        fail_to_remove(target, errno);
    empty_folder(folder, target, kept);
}

} // namespace logger
