#include "recipes/recipe_folders.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "results/folder_removal.h"
#include "sources/file_system.h"

namespace fs = std::filesystem;

namespace logger {

std::vector<std::string> list_existing_folder(const std::string& folder) {
    std::optional<std::vector<std::string>> names = list_folder(folder);
    if (!names)
        throw FileError("cannot list folder", folder,
                        std::make_error_code(std::errc::no_such_file_or_directory));
    return std::move(*names);
}

void copy_recipe_folder(const std::string& source, const std::string& destination) {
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
    constexpr auto options = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
    fs::directory_iterator it(from, ec);
    while (!ec && it != fs::directory_iterator()) {
        fs::copy(it->path(), to / it->path().filename(), options, ec);
        if (!ec)
            it.increment(ec);
    }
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
}

} // namespace logger
