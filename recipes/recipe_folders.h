#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_panel.h"

namespace logger {

// The entry names of a folder in listing order. A missing folder throws
// std::filesystem::filesystem_error with std::errc::no_such_file_or_directory, like every other
// failure of the listing.
// What the listing leaves out is said on the transcript of `said`, as list_folder says it.
std::vector<std::string> list_existing_folder(const std::string& folder, TextPanel& said);

// The first entry name of a folder, in listing order, that `decides` holds for; the listing is
// read no further than that entry. No value when no entry decides; a missing folder and every
// other failure throw as list_existing_folder does.
//   first_entry(job_folder, [](std::string_view name) { return contains(name, "Recipe"); }, panel)
std::optional<std::string> first_entry(const std::string& folder,
                                       const std::function<bool(std::string_view name)>& decides,
                                       TextPanel& said);

// Throws what list_existing_folder throws for a missing folder.
[[noreturn]] void fail_missing_folder(const std::string& folder);

// Copies everything the folder source holds into the new folder destination (created with its
// missing parents). Symbolic links inside are copied as links, never followed, so a link loop or
// a link out of the tree cannot make the copy run away; where links cannot be made (Windows) they
// are left out, and the paths of those left out are returned, in listing order. An existing
// destination throws std::filesystem::filesystem_error with std::errc::file_exists; a missing
// source throws it with std::errc::no_such_file_or_directory. A copy that fails part way is removed
// again, so the destination is either a whole copy or absent. The copy is its owner's to change and
// remove, however read-only its source is.
std::vector<std::string> copy_recipe_folder(const std::string& source,
                                            const std::string& destination, TextPanel& said);

} // namespace logger
