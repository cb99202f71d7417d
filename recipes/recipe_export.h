#pragma once

#include <string>

#include "base/folder_listings.h"
#include "base/job_record.h"

namespace logger {

// folder + "/" + candidate + "/Recipe" for the first candidate (an entry that contains the job
// name and not ".log") whose "Recipe" sub-folder holds an entry named exactly recipe_name;
// the empty text when there is none. The print-log folder's listing comes from the listings, so
// that it is kept across the recipes of a run.
std::string get_source_path(const std::string& folder, const std::string& job_name,
                            const std::string& recipe_name, FolderListings& listings);

// Recreates recipes_folder and copies there, for every distinct recipe of the records, its
// job's "Recipe" sub-folder (found in the print-log folder print_logs) as
// recipes_folder + "/" + name. Returns the paths of the links inside the recipe folders that
// could not be made in the copies (see copy_recipe_folder).
std::vector<std::string> save_recipes(const RecordList& records, const std::string& print_logs,
                                      const std::string& recipes_folder, FolderListings& listings);

} // namespace logger
