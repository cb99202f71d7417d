#pragma once

#include <map>
#include <string>
#include <string_view>

#include "domain/job_record.h"

#include "support/test_support.h"

namespace logger::testing {

// One print job as the printer leaves it in the print-log folder.
struct Job {
    std::string name; // the job log is name + ".log"; the job folder is name itself
    std::string start = "2023-05-04__10-00-00";
    std::string end = "2023-05-04__11-00-00";
    std::string total = "200";         // with 150 conductor slices: 75.0 percent
    std::string recipe = "Fine pitch"; // empty: the job folder names no recipe
    std::string status = "";           // "Finish Status"; empty: the log has no such line
};

// Writes the job log and the job folder (with a "Recipe" sub-folder naming the recipe) under
// print_logs, a folder path relative to the root.
void write_job(const TempFolder& root, const Job& job, const std::string& print_logs = "PrintLogs");

// A line of the statistics file: the sixteen record fields, cells given by field name and
// quoted as the statistics file quotes them.
std::string statistics_row(const std::map<std::string, std::string>& cells);

// The header line of the statistics file.
std::string statistics_header();

// A field's value as the collection run keeps it in a record: "StartTime" and "End Time" a
// DateTime and "Time spent" and "Initial Time Estimation" a Duration where the text reads as one,
// the slice counts a Count, the "Recipe" of a job without one ("no pcbjc file") NoRecipe; any
// other field, and a text without such a value, stays text.
//   as_collected("Time spent", "2:05:07") -> Duration{7507, "2:05:07"}
FieldValue as_collected(std::string_view field, const std::string& text);

// The row of a kept job as write_job lays it out.
std::string job_row(const Job& job, const std::string& job_name, const std::string& time_spent);

} // namespace logger::testing
