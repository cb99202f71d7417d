/*
 * Turns the outcome of a run into lines of text for people to read. summary_lines starts with the
 * counts, then passes each list through add_named, which shortens long ones, with a lambda that
 * words one item.
 */
#include "domain/run_summary.h"

#include <algorithm>

namespace logger {

std::string_view reason_text(LeftOutReason reason) {
    // Without a default label, compilers can warn when a new reason has no case here.
    switch (reason) {
    case LeftOutReason::no_job_folder:
        return "no job folder";
    case LeftOutReason::no_start_or_end_time:
        return "no start or end time";
    case LeftOutReason::zero_duration:
        return "zero duration";
    case LeftOutReason::job_log_gone:
        return "job log gone";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

namespace {

// One line for each of the first summary_named_jobs items, then "and K more" for the rest.
template <typename Item, typename Line>
void add_named(std::vector<std::string>& lines, const std::vector<Item>& items, Line line) {
    // With 23 items, 20 are named and "and 3 more" follows; with exactly 20 there is no closing
    // line, and an empty list adds nothing.
    const std::size_t named = std::min(items.size(), summary_named_jobs);
    for (std::size_t i = 0; i < named; ++i)
        lines.push_back(line(items[i]));
    if (items.size() > named)
        lines.push_back("and " + std::to_string(items.size() - named) + " more");
}

} // namespace

std::vector<std::string> summary_lines(const RunSummary& summary) {
    std::vector<std::string> lines = {"Collected " + std::to_string(summary.jobs_kept) + " of " +
                                      std::to_string(summary.jobs_listed) + " job logs."};
    add_named(lines, summary.left_out, [](const LeftOutJob& job) {
        return job.job_name + ": " + std::string(reason_text(job.reason));
    });
    if (!summary.workbook.empty())
        lines.push_back("Statistics workbook: " + summary.workbook);
    // The limit applies to each list separately, so links and recipes are named even when the
    // left-out jobs have used up their own twenty lines.
    add_named(lines, summary.links_left_out, [](const std::string& link) {
        return "Link left out of the recipe copies: " + link;
    });
    add_named(lines, summary.recipes_not_copied, [](const RecipeNotCopied& recipe) {
        return "Recipe not copied: " + recipe.recipe + ": " +
               (recipe.jobs == 1
                    ? std::string("its job folder does not hold it")
                    : "none of its " + std::to_string(recipe.jobs) + " job folders holds it");
    });
    return lines;
}

} // namespace logger
