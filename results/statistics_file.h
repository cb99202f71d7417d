#pragma once

#include <string>
#include <vector>

#include "domain/job_record.h"
#include "domain/statistics_table.h"

namespace logger {

// One CSV cell: quoted when it holds a comma, a double quote, CR or LF.
std::string csv_cell(const std::string& text);

// The columns of the statistics table: every field name of its rows in order of first
// occurrence.
std::vector<std::string> statistics_columns(const StatisticsTable& table);

// The statistics table as CSV text: the header of every field name in order of first
// occurrence, then one line per job and the totals line; lines end with CR LF.
std::string statistics_csv(const StatisticsTable& table);

// Writes the table to folder + "/" + "statistics.csv".
void save_file(const StatisticsTable& table, const std::string& folder);

} // namespace logger
