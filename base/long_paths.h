#pragma once

#include <string>
#include <string_view>

namespace logger {

// The form in which a path reaches the Windows API at any length (UTF-8 in and out). Paths below
// the length at which Windows' folder functions start to refuse them (248 UTF-16 units: a
// folder's path must leave room for an 8.3 name) stay as they are. A longer absolute path, and
// one with a name that ends in a dot or a space (which Windows would otherwise drop), gets the
// "\\?\" form, which the system takes as it is: so "/" becomes "\", doubled separators become
// one, and "." and ".." are resolved here first (never above the drive or share).
//   "C:/output/statistics.csv"          -> as it is (short)
//   "C:/Vandrel/PrintLogs/<long>/x.log"  -> "\\?\C:\Vandrel\PrintLogs\<long>\x.log"
//   "C:/a/./b/../<long>"                 -> "\\?\C:\a\<long>"
//   "C:/output/recipes/Std/notes."      -> "\\?\C:\output\recipes\Std\notes."
//   "//server/share/<long>"              -> "\\?\UNC\server\share\<long>"
//   "\\?\C:\<long>", "relative/<long>", "C:<long>", "/<long>" -> as they are (already in that
//   form, or not absolute: the system resolves those against the current folder)
std::string long_path_form(std::string_view path);

} // namespace logger
