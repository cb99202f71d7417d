#pragma once

#include <string>
#include <vector>

#include "base/job_record.h"

namespace logger {

// One CSV cell: quoted when it holds a comma, a double quote, CR or LF.
std::string csv_cell(const std::string& text);

// The columns of the statistics table: every field name in order of first occurrence.
std::vector<std::string> statistics_columns(const std::vector<JobRecord>& table);

// The statistics table as CSV text: the header of every field name in order of first
// occurrence, then one line per record; lines end with CR LF.
std::string statistics_csv(const std::vector<JobRecord>& table);

// Writes the table to folder + "/" + "statistics.csv".
void save_file(const std::vector<JobRecord>& log, const std::string& folder);

} // namespace logger
