#include "base/output_folder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/file_system.h"
#include "base/folder_removal.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

bool is_output_entry(const std::string& name) {
    static constexpr std::array<std::string_view, 5> written = {"statistics.csv", "statistics.xlsx",
                                                                "statistics.csv.tmp",
                                                                "statistics.xlsx.tmp", "recipes"};
    return std::find(written.begin(), written.end(), name) != written.end() ||
           name.starts_with(".being-removed-");
}

} // namespace

void check_output_folder_contents(const std::string& folder) {
    // What is no folder, create_output_folder refuses itself.
    if (entry_kind(folder) != EntryKind::folder)
        return;
    std::vector<std::string> others = list_folder(folder).value_or(std::vector<std::string>{});
    std::erase_if(others, is_output_entry);
    if (others.empty())
        return;
    std::sort(others.begin(), others.end());
    std::string found = "'" + others.front() + "'";
    if (others.size() > 1)
        found += " and " + std::to_string(others.size() - 1) + " more";
    throw std::invalid_argument("cannot use '" + folder + "' as the output folder: it holds " +
                                found + ": not an output folder of this tool");
}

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
