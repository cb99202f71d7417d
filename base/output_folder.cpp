#include "base/output_folder.h"

#include <filesystem>
#include <system_error>

#include "base/file_system.h"
#include "base/folder_removal.h"

namespace fs = std::filesystem;

namespace logger {

void create_output_folder(const std::string& folder) {
    const fs::path target = to_path(folder);
    std::error_code ec;
    if (fs::create_directory(target, ec))
        return;
    // No error but nothing created: a folder is there already. EEXIST: something else is.
    if (ec && ec != std::errc::file_exists)
        throw FileError("cannot create the output folder", folder, ec);
    // Only a real folder is emptied; a file, or a link to somewhere else, is left alone.
    if (entry_kind(folder) != EntryKind::folder)
        throw FileError("cannot empty the output folder", folder,
                        std::make_error_code(std::errc::not_a_directory));
    // Emptied, not made anew: a file manager's window on it keeps showing it, and a folder
    // whose removal the system holds pending cannot stand in the way of a new one.
    remove_contents(folder);
}

} // namespace logger
