#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logger::bench {

// What a job folder holds, as the printer leaves it.
enum class FolderKind {
    archive_and_recipe,     // a job archive and a "Recipe" sub-folder naming the same recipe
    recipe_only,            // a "Recipe" sub-folder only
    archive_only,           // a job archive only
    archive_without_recipe, // an archive whose "pcbj.info" names no recipe (older software)
    notes_only,             // neither: nothing names a recipe
};

enum class EstimationKind {
    none,    // no time-estimation log for this job
    normal,  // one line per slice between the start and end lines
    verbose, // debug logging on: dozens of lines per slice, several megabytes
};

// Everything that decides one job's files. The contents that nobody reads (filler bytes,
// ink lots, nozzle counts) are drawn from content_seed when the files are written.
struct JobPlan {
    int index = 0;
    std::string name; // the job name: two runs of letters, "Board qxbz"
    std::string stem; // name and start time: the job log is stem + ".log", the folder is stem
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t estimation_start = 0; // first stamp of the time-estimation log
    std::int64_t estimate = 0;         // seconds from its first to its last stamp
    int total_slices = 0;
    int conductor_slices = 0;
    int insulator_slices = 0;
    std::string finish_status;
    int recipe = 0; // index into recipe_names()
    FolderKind folder = FolderKind::archive_and_recipe;
    EstimationKind estimation = EstimationKind::normal;
    bool estimation_name_first =
        false;                // "PrintSeq_<name>_<date>.txt" instead of "<stem> PrintSeq.log"
    bool render_log = false;  // a second log in the time-estimation folder, not "PrintSeq"
    bool big_archive = false; // about a hundred megabytes of layer data
    bool notes = false;
    bool thumbnail = false;
    int software = 0; // index into software_versions()
    std::string pc_name;
    std::string operator_name;
    int conductor_thickness_um = 0;
    int insulator_thickness_um = 0;
    int tray_temp = 0;
    int resolution_um = 0;
    std::uint64_t content_seed = 0;
};

// The twenty recipes of the archive. No name occurs inside another, so the recipe export
// keeps them apart.
const std::vector<std::string>& recipe_names();
const std::vector<std::string>& software_versions();

// The largest archive the letter codes can name apart.
constexpr int max_jobs = 26 * 26 * 26 * 26;

// The jobs of an archive of `count` jobs, in the order the printer ran them.
std::vector<JobPlan> plan_jobs(int count, std::uint64_t seed);

} // namespace logger::bench
