#pragma once

#include <string>

namespace logger {

// The initial time estimation: the duration text of the span between the stamps of the first
// and the last line of the time-estimation log TE_logs + "/" + file.
std::string time_estimation_calc(const std::string& TE_logs, const std::string& file);

} // namespace logger
