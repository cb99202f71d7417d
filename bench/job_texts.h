#pragma once

#include <string>
#include <vector>

#include "bench/job_plan.h"
#include "bench/random_source.h"

namespace logger::bench {

// The texts of one job's files, with the Windows line ends the printer's PC writes.

// About forty lines: the sixteen record fields among separator lines, blank lines and keys
// that name no field.
std::string job_log_text(const JobPlan& job, RandomSource& random);

// Name and text of the time-estimation log: a stamped start line, one line per slice (dozens
// when debug logging was on) and a stamped end line `estimate` seconds after the start.
std::string time_estimation_log_name(const JobPlan& job);
std::string time_estimation_log_text(const JobPlan& job, RandomSource& random);

// A log of the slice renderer that sits beside it; it is not a "PrintSeq" log.
std::string render_log_name(const JobPlan& job);
std::string render_log_text(const JobPlan& job, RandomSource& random);

// Members of the job archive: "pcbj.info" is a JSON object of scalar values.
std::string pcbj_info_text(const JobPlan& job, bool with_recipe);
std::string job_xml_text(const JobPlan& job, RandomSource& random);

std::string notes_text(const JobPlan& job, RandomSource& random);

struct RecipeFile {
    std::string name;
    std::string text;
};
// The files of one recipe folder; the same in every job folder that holds the recipe.
std::vector<RecipeFile> recipe_files(int recipe, RandomSource& random);

} // namespace logger::bench
