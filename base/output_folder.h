#pragma once

#include <string>

namespace logger {

// Makes the folder exist and be empty: creates it (one level only); when a folder exists there,
// removes everything in it and keeps the folder itself. A file or a link at the folder's place,
// however its path is spelled, is refused and left alone; links inside are removed as links.
void create_output_folder(const std::string& folder);

} // namespace logger
