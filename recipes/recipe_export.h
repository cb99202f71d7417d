#pragma once

#include <string>
#include <vector>

#include "base/folder_listings.h"
#include "base/text_panel.h"
#include "domain/job_record.h"
#include "domain/run_summary.h"

namespace logger {

// folder + "/" + candidate + "/Recipe" for the first candidate (an entry that contains the job
// name and not ".log") whose "Recipe" sub-folder holds an entry named exactly recipe_name;
// the empty text when there is none. The print-log folder's listing comes from the listings, so
// that it is kept across the recipes of a run; what a listing leaves out is said on the panel's
// transcript.
std::string get_source_path(const std::string& folder, const std::string& job_name,
                            const std::string& recipe_name, TextPanel& panel,
                            FolderListings& listings);

// What the recipe copies left out.
struct RecipeExport {
    // The links inside the recipe folders that could not be made in the copies (see
    // copy_recipe_folder).
    std::vector<std::string> links_left_out;
    // The recipes whose source none of their jobs' folders holds.
    std::vector<RecipeNotCopied> not_copied;
};

// Recreates recipes_folder and copies there, for every distinct recipe of the records, the
// "Recipe" sub-folder that holds it (found in the print-log folder print_logs) as
// recipes_folder + "/" + name: the source is looked for under each job that names the recipe,
// in the order of the records, until one job folder holds it. A recipe that none holds prints
// "Error: source path not found." to the panel's transcript and is named in the result.
RecipeExport save_recipes(const RecordList& records, const std::string& print_logs,
                          const std::string& recipes_folder, TextPanel& panel,
                          FolderListings& listings);

} // namespace logger
