#pragma once

#include <string>

namespace logger {

// Makes the folder exist and be empty: creates it (one level only); when something exists
// there, removes that tree and creates the folder again. A file or a link at the folder's place,
// however its path is spelled, is refused and left alone; links inside are removed as links.
void create_output_folder(const std::string& folder);

} // namespace logger
