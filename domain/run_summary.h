#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace logger {

// Why a listed job log did not become a row of the statistics file.
enum class LeftOutReason {
    no_job_folder,        // no job folder matches its job name
    no_start_or_end_time, // its log lacks "StartTime" or "End Time"
    zero_duration,        // its start and end time are the same
    job_log_gone,         // listed, but gone when it was to be read
};

// A recipe that the records name but no job folder of theirs holds, so that it was not copied.
struct RecipeNotCopied {
    std::string recipe;
    std::size_t jobs = 0; // the records that name it
    friend bool operator==(const RecipeNotCopied&, const RecipeNotCopied&) = default;
};

struct LeftOutJob {
    std::string job_log;  // the job log's file name
    std::string job_name; // the job name taken from it
    LeftOutReason reason;
    friend bool operator==(const LeftOutJob&, const LeftOutJob&) = default;
};

// What a collection run did, so that callers need not read it back from the panel's texts.
struct RunSummary {
    std::size_t jobs_listed = 0;      // job logs in the print-log folder's listing
    std::size_t jobs_kept = 0;        // records the run added to the record list
    std::vector<LeftOutJob> left_out; // in listing order
    bool stopped = false;   // asked to stop before writing: nothing was shown or written after
    std::string workbook{}; // the statistics workbook's path once written
    // Links inside the recipe folders that the copies left out, as links cannot be made here.
    std::vector<std::string> links_left_out{};
    // The recipes that could not be copied, in the order of the records.
    std::vector<RecipeNotCopied> recipes_not_copied{};
    // The local date and time the run started, where its caller gave them (the workbook's title
    // says when the run was made).
    std::optional<Seconds> started_at{};
};

// "no job folder", "no start or end time", "zero duration", "job log gone"
std::string_view reason_text(LeftOutReason reason);

// How many left-out jobs the summary names one by one.
inline constexpr std::size_t summary_named_jobs = 20;

// "Collected N of M job logs.", then one line per left-out job ("Filter Bank: no start or end
// time") for the first summary_named_jobs of them, then "and K more" for the rest, then
// "Statistics workbook: " and its path once it is written, then the links that the recipe copies
// left out and the recipes not copied, named as the jobs are:
//   Link left out of the recipe copies: C:/Vandrel/PrintLogs/Alpha/Recipe/Standard/calib
//   Recipe not copied: Thick insulator: none of its 382 job folders holds it
//   Recipe not copied: Fine pitch: its job folder does not hold it
std::vector<std::string> summary_lines(const RunSummary& summary);

} // namespace logger
