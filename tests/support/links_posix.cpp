/*
 * Makes symbolic links and looks at paths through std::filesystem, where one call serves folder
 * and file links alike.
 */
#include "support/links.h"

#include <filesystem>
#include <system_error>

#include "sources/file_system.h"

namespace fs = std::filesystem;

namespace logger::testing {

void make_link(LinkKind kind, const std::string& target, const std::string& link) {
    if (kind == LinkKind::junction)
        throw LinkNotMade("junctions are Windows links");
    fs::create_symlink(to_path(target), to_path(link));
}

HostFolderLink::HostFolderLink(const std::string& target, const std::string& link) {
    make_link(LinkKind::folder_link, target, link);
}

HostFolderLink::~HostFolderLink() = default;

bool is_link(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(to_path(path), ec));
}

bool is_there(const std::string& path) {
    std::error_code ec;
    // symlink_status reads the entry itself, so a link whose target is gone still counts; a status
    // that cannot be read gives false.
    return fs::exists(fs::symlink_status(to_path(path), ec));
}

} // namespace logger::testing
