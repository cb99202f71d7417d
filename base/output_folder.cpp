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
    static constexpr std::array<std::string_view, 8> written = {
        "statistics.csv", "statistics.xlsx",    "statistics.csv.tmp", "statistics.xlsx.tmp",
        "recipes",        output_being_written, output_written,       output_moving_in};
    return std::find(written.begin(), written.end(), name) != written.end() ||
           name.starts_with(removal_folder_name_start);
}

std::string in_folder(const std::string& folder, std::string_view name) {
    return without_closing_separators(folder) + "/" + std::string(name);
}

// Renames what is at `from` to `to`, which is free; a brief hold on it (a scanner looking at a
// file just written) is waited out first.
void move_entry(const std::string& from, const std::string& to) {
    if (const std::error_code ec = replace_file(from, to))
        throw FileError("cannot write", to, ec);
}

// Makes the folder exist, one level only, without emptying it. True when it was made now.
bool ensure_output_folder(const std::string& folder) {
    std::error_code ec;
    if (fs::create_directory(to_path(folder), ec))
        return true;
    // No error but nothing created: a folder is there already. EEXIST: something else is.
    if (ec && ec != std::errc::file_exists)
        throw FileError("cannot create the output folder", folder, ec);
    // Only a real folder is emptied; a file, or a link to somewhere else, is left alone.
    if (entry_kind(folder) != EntryKind::folder)
        throw FileError("cannot empty the output folder", folder,
                        std::make_error_code(std::errc::not_a_directory));
    return false;
}

// The entries of a whole new output, whose previous output is gone, moved up one by one.
void move_new_output_in(const std::string& folder) {
    const std::string moving = in_folder(folder, output_moving_in);
    if (entry_kind(moving) != EntryKind::folder)
        return;
    for (const std::string& name : list_folder(moving).value_or(std::vector<std::string>{}))
        move_entry(moving + "/" + name, in_folder(folder, name));
    remove_tree(moving);
}

// The previous output removed around a whole new one, which then moves in.
void replace_previous_output(const std::string& folder) {
    const std::string written = in_folder(folder, output_written);
    if (entry_kind(written) == EntryKind::folder) {
        remove_contents(folder, std::string(output_written));
        move_entry(written, in_folder(folder, output_moving_in));
    }
    move_new_output_in(folder);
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
    // Emptied, not made anew: a file manager's window on it keeps showing it, and a folder
    // whose removal the system holds pending cannot stand in the way of a new one.
    if (!ensure_output_folder(folder))
        remove_contents(folder);
}

std::string begin_output(const std::string& folder) {
    ensure_output_folder(folder);
    // What an ended run had made whole goes in place first; what it had not, goes.
    replace_previous_output(folder);
    const std::string being_written = in_folder(folder, output_being_written);
    remove_tree(being_written);
    std::error_code ec;
    fs::create_directory(to_path(being_written), ec);
    if (ec)
        throw FileError("cannot write", being_written, ec);
    return being_written;
}

void put_output_in_place(const std::string& folder) {
    const std::string written = in_folder(folder, output_written);
    // From this rename on, the new output is whole.
    move_entry(in_folder(folder, output_being_written), written);
    try {
        remove_contents(folder, std::string(output_written));
    } catch (...) {
        // Refused before anything was removed (a file held open), the previous output stands:
        // the new one goes, as after any failure while writing.
        try {
            remove_tree(written);
        } catch (...) {
            // Left for the next run, which puts it in place.
        }
        throw;
    }
    move_entry(written, in_folder(folder, output_moving_in));
    move_new_output_in(folder);
}

void discard_output(const std::string& folder) noexcept {
    try {
        remove_tree(in_folder(folder, output_being_written));
    } catch (...) {
        // Left for the next run, which clears it first.
    }
}

} // namespace logger
