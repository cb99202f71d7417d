#pragma once

#include <string>

#include "collect/collection_run.h"
#include "domain/statistics_table.h"

namespace logger {

// Writes the statistics file and the statistics workbook for the statistics table into the
// output folder. The workbook, the larger of the two, is written on a thread of its own while the
// statistics file is, and put in place after it, so that a failure leaves the files as writing
// them one after the other would: a statistics file that fails is the failure thrown, and no
// workbook is put in place then.
void save_statistics(const StatisticsTable& table, const RunResults& run,
                     const std::string& output);

} // namespace logger
