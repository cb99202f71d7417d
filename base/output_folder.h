#pragma once

#include <string>

namespace logger {

// Makes the folder exist and be empty: creates it (one level only); when a folder exists there,
// removes everything in it and keeps the folder itself. A file or a link at the folder's place,
// however its path is spelled, is refused and left alone; links inside are removed as links.
void create_output_folder(const std::string& folder);

// Refuses a folder that holds anything but what a run leaves in its output folder (the two
// statistics files, their unfinished ".tmp" forms, "recipes" and the hidden folders that removal
// on Windows moves entries into), so that a folder named by mistake is never emptied. A missing
// or empty folder is fine. Throws std::invalid_argument naming the first other entry in name
// order: "cannot use 'D:/Documents' as the output folder: it holds 'thesis.docx' and 2 more: not
// an output folder of this tool".
void check_output_folder_contents(const std::string& folder);

} // namespace logger
