#pragma once

#include <optional>
#include <string>

#include "base/text_panel.h"

namespace logger {

// The recipe named by a job folder: the first entry of its "Recipe" sub-folder, or the member
// "Recipe" of the job archive's "pcbj.info". An archive that cannot be read for lack of access
// replaces the panel text with "No permision to open the log files".
std::optional<std::string> find_recipe(const std::string& job_folder, TextPanel& panel);

} // namespace logger
