#pragma once

#include <string>

namespace logger {

// The initial time estimation: the duration text of the span between the stamps of the first
// and the last line of the time-estimation log folder + "/" + file_name.
std::string time_estimation_calc(const std::string& folder, const std::string& file_name);

} // namespace logger
