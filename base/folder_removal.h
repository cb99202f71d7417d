#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace logger {

// What is at a path itself. A link is never followed: a symbolic link, and on Windows a junction
// as well, is a link, however the path is spelled; a closing or doubled separator does not lead
// through it. Other reparse points of Windows (a cloud file's placeholder) are what they stand
// for.
enum class EntryKind { missing, folder, link, other };

// Failures other than a missing path throw std::filesystem::filesystem_error,
// "cannot read '<path>': <reason>".
EntryKind entry_kind(const std::string& path);

// Removes what is at path: a folder with everything in it, a file, or a link. Every link, at path
// or anywhere inside, is removed as a link and what it points at is left untouched. On Windows,
// read-only files and folders are removed too. Nothing at path: nothing to do. The first entry
// that cannot be removed ends it with std::filesystem::filesystem_error,
// "cannot remove '<entry>': <reason>"; the entries removed before it stay removed.
//
// On Windows every entry is opened before the first is removed. When another program holds one
// (a workbook shown in a spreadsheet program) nothing is removed and it ends with "cannot write
// 'C:/output/statistics.xlsx': File already open, please close the file and try again", every
// other held entry named after it ("; also held open: 'C:/output/statistics.csv', the folder
// 'C:/output/recipes' and 2 more"). Holds that last only a moment (a virus scanner's) are waited
// out first, for about two seconds in all. An entry held with delete sharing (a scanner, an
// indexer, a sync client) never keeps its name in the way of a new output: see
// folder_removal_win32.cpp.
void remove_tree(const std::string& path);

// Removes everything inside the folder at path, as remove_tree removes it; the folder itself
// stays, so that whatever shows or holds it (a file manager's window on it) keeps it. A link or
// a file at path is not emptied: it fails with "cannot remove '<path>': <reason>".
void remove_contents(const std::string& path);

// The same, leaving at the top the one entry named `kept` with everything in it (the hidden
// folder that holds a run's new output while the previous one is removed).
void remove_contents(const std::string& path, const std::string& kept);

// The start of the names of the hidden folders, inside a folder being emptied, into which
// removal on Windows moves entries before it deletes them (".being-removed-1"); an earlier run's
// such folder is part of its output.
inline constexpr std::string_view removal_folder_name_start = ".being-removed-";

// For the platforms' implementations of the above.

// path without its closing separators ("C:/output/" is "C:/output"), a root left whole. With a
// closing separator the system would take the path as the folder that a link points at.
std::string without_closing_separators(const std::string& path);

// Throws FileError with the code ec and the path, whose message is
// "cannot <action> '<path>': <reason>".
[[noreturn]] void fail_on(const char* action, const std::string& path, std::error_code ec);

} // namespace logger
