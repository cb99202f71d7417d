#include "recipes/recipe_folders.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "base/file_system.h"
#include "base/folder_removal.h"

namespace fs = std::filesystem;

namespace logger {

void fail_missing_folder(const std::string& folder) {
    throw FileError("cannot list folder", folder,
                    std::make_error_code(std::errc::no_such_file_or_directory));
}

std::vector<std::string> list_existing_folder(const std::string& folder, TextPanel& said) {
    std::optional<std::vector<std::string>> names = list_folder(folder, said);
    if (!names)
        fail_missing_folder(folder);
    return std::move(*names);
}

std::optional<std::string> first_entry(const std::string& folder,
                                       const std::function<bool(std::string_view name)>& decides,
                                       TextPanel& said) {
    std::optional<std::string> found;
    if (!visit_folder(
            folder,
            [&](std::string_view name) {
                if (decides(name))
                    found.emplace(name);
                return found.has_value();
            },
            said))
        fail_missing_folder(folder);
    return found;
}

namespace {

// Copies what the folder `from` holds into the existing folder `to`: links as links, folders as
// new folders of the usual permissions, files with their owner's write permission added. A
// read-only source (a folder of mode 0555, a file with the read-only attribute) gives a copy that
// can be filled and that the next run can empty. A link that cannot be made here is left out and
// its path added to links_left_out. Stops at the first failure, in ec. Listed and looked at
// through the file-system edge, which takes paths of any length.
void copy_contents(const std::string& from, const std::string& to,
                   std::vector<std::string>& links_left_out, TextPanel& said, std::error_code& ec) {
    std::vector<std::string> names;
    try {
        names = list_existing_folder(from, said);
    } catch (const fs::filesystem_error& e) {
        ec = e.code();
        return;
    }
    for (const std::string& name : names) {
        const std::string source = from + "/" + name;
        const std::string target = to + "/" + name;
        EntryKind kind = EntryKind::missing;
        try {
            kind = entry_kind(source);
        } catch (const fs::filesystem_error& e) {
            ec = e.code();
            return;
        }
        switch (kind) {
        case EntryKind::missing:
            continue; // gone since the listing
        case EntryKind::link:
            if (!copy_link(source, target, ec))
                links_left_out.push_back(source);
            break;
        case EntryKind::folder:
            if (fs::create_directory(to_path(target), ec); !ec)
                copy_contents(source, target, links_left_out, said, ec);
            break;
        case EntryKind::other:
            if (fs::copy_file(to_path(source), to_path(target), ec); !ec)
                fs::permissions(to_path(target), fs::perms::owner_write, fs::perm_options::add, ec);
            break;
        }
        if (ec)
            return;
    }
}

} // namespace

std::vector<std::string> copy_recipe_folder(const std::string& source,
                                            const std::string& destination, TextPanel& said) {
    const fs::path from = to_path(source);
    const fs::path to = to_path(destination);
    // Both folders named, the destination last: "cannot copy the recipe folder 'A' to 'B': ..."
    const std::string what = "cannot copy the recipe folder '" + source + "' to";
    const auto fail = [&](std::error_code ec) { throw FileError(what, destination, ec); };

    std::error_code ec;
    const fs::file_status target = fs::symlink_status(to, ec);
    if (fs::exists(target))
        fail(std::make_error_code(std::errc::file_exists));
    if (ec && !is_not_found(ec))
        fail(ec);

    // The source may itself be reached through a link: its content is copied, not the link.
    const fs::file_status origin = fs::status(from, ec);
    if (!fs::exists(origin))
        fail(ec && !is_not_found(ec) ? ec
                                     : std::make_error_code(std::errc::no_such_file_or_directory));
    if (!fs::is_directory(origin))
        fail(std::make_error_code(std::errc::not_a_directory));

    fs::create_directories(to, ec);
    if (ec)
        fail(ec);
    std::vector<std::string> links_left_out;
    copy_contents(source, destination, links_left_out, said, ec);
    if (ec) {
        // A copy cut short (a full disk, a file that cannot be read) must not pass for the
        // recipe: the destination did not exist before, so all of it goes, the links it copied
        // as links.
        try {
            remove_tree(destination);
        } catch (const std::exception&) {
            // The copy's own failure is the one to report.
        }
        fail(ec);
    }
    return links_left_out;
}

} // namespace logger
