#pragma once

#include <string>

namespace logger {

// Makes the folder exist and be empty: creates it (one level only); when something exists
// there, removes that tree and creates the folder again.
void create_output_folder(const std::string& folder);

} // namespace logger
