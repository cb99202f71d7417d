#pragma once

#include <string>

#include "collect/job_record.h"
#include "sources/folder_listings.h"

namespace logger {

// folder + "/" + candidate + "/Recipe" for the first candidate (an entry that contains the job
// name and not ".log") whose "Recipe" sub-folder holds an entry named exactly recipename;
// the empty text when there is none.
std::string get_source_path(const std::string& folder, const std::string& PJName,
                            const std::string& recipename);

// The same, with the print-log folder's listing kept across the recipes of a run.
std::string get_source_path(const std::string& folder, const std::string& PJName,
                            const std::string& recipename, FolderListings& listings);

// Recreates recipes_folder and copies there, for every distinct recipe of the records, its
// job's "Recipe" sub-folder as recipes_folder + "/" + name.
void save_recipes(const RecordList& log, const std::string& log_path,
                  const std::string& recipes_folder);
void save_recipes(const RecordList& log, const std::string& log_path,
                  const std::string& recipes_folder, FolderListings& listings);

} // namespace logger
