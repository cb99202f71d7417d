#pragma once

#include <string>

#include "domain/job_record.h"

namespace logger {

// The initial time estimation: the span between the stamps of the first and the last line of
// the time-estimation log folder + "/" + file_name, with its duration text.
Duration time_estimation_calc(const std::string& folder, const std::string& file_name);

} // namespace logger
