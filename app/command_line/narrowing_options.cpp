/*
 * Turns the narrowing options into one JobFilter and prints the figures of the jobs it keeps.
 * take() reads the options one by one, check() then looks for combinations that contradict each
 * other, and filter() places the period in time once the run's first start is known. The names
 * recorded in given_ tell repeated and conflicting options apart, which the parsed values alone
 * could not. Problems come back as text for the caller to report; an empty optional means that all
 * is well.
 */
#include "command_line/narrowing_options.h"

#include <algorithm>

#include "base/kept_texts.h"
#include "results/shown_jobs.h"

namespace logger {
namespace {

// Leaves out a preset whose name preset_named() does not read back, so the error message offers
// only what --period accepts.
std::string period_names() {
    std::string names;
    for (const PeriodPreset preset : period_presets())
        if (preset_named(preset_name(preset)))
            names += (names.empty() ? "" : ", ") + std::string(preset_name(preset));
    return names;
}

} // namespace

// Tells the caller whether to use up the next argument. An option added here needs a branch in
// take() too, or it would be recorded and have no effect.
bool NarrowingOptions::takes_value(std::string_view option) {
    return option == "--period" || option == "--from" || option == "--to" || option == "--status" ||
           option == "--recipe" || option == "--search";
}

bool NarrowingOptions::is_flag(std::string_view option) {
    return option == "--without-recipe";
}

std::optional<std::string> NarrowingOptions::take(std::string_view option,
                                                  const std::string& value) {
    // Compared by name, before the option is recorded: "--from 2023-05-01 --from 2023-05-02" is
    // refused at the second --from.
    if (has(option))
        return "option '" + std::string(option) + "' is given twice";
    given_.emplace_back(option);
    if (option == "--period") {
        preset_ = preset_named(value);
        if (!preset_)
            return "--period '" + value + "' is not a period: " + period_names();
    } else if (option == "--from" || option == "--to") {
        // A reference to the member that the option sets, so both days are parsed and reported by
        // the same lines.
        std::optional<Seconds>& day = option == "--from" ? from_ : to_;
        day = day_from_text(value);
        if (!day)
            return std::string(option) + " '" + value + "' is not a date (YYYY-MM-DD)";
    } else if (option == "--status") {
        filter_.status = value;
    } else if (option == "--recipe") {
        filter_.recipe = RecipeChoice{value};
    } else if (option == "--without-recipe") {
        // Writes the same member as --recipe, so the later of the two would win unnoticed; check()
        // refuses the pair by their names in given_.
        filter_.recipe = RecipeChoice{kept_texts::no_recipe, false};
    } else if (option == "--search") {
        filter_.search = value;
    }
    return std::nullopt;
}

// Reports the first problem found, so several conflicts come to light one at a time.
std::optional<std::string> NarrowingOptions::check(bool narrowed, Seconds today) const {
    if (given() && !narrowed)
        return "option '" + given_.front() + "' needs --summary";
    if (preset_ && (from_ || to_))
        return std::string("option '--period' cannot be given with '") +
               (from_ ? "--from" : "--to") + "': --from and --to set a period of their own";
    if (has("--recipe") && has("--without-recipe"))
        return "option '--recipe' cannot be given with '--without-recipe'";
    // day_range() gives nothing when the first day lies after the last, as in --from 2023-05-31
    // --to 2023-05-01.
    if (from_ && to_ && !day_range(*from_, *to_))
        return "--from " + day_text(*from_) + " comes after --to " + day_text(*to_);
    // Alone, --from runs to today, so a later day would leave an empty period. --to alone needs no
    // such check, since filter() never starts after it.
    if (from_ && !to_ && !day_range(*from_, today))
        return "--from " + day_text(*from_) + " comes after today, " + day_text(today);
    return std::nullopt;
}

JobFilter NarrowingOptions::filter(std::optional<Seconds> first_start, Seconds now) const {
    JobFilter filter = filter_;
    if (preset_) {
        filter.preset = *preset_;
        filter.period = preset_period(*preset_, now);
    } else if (from_ || to_) {
        filter.preset = PeriodPreset::custom;
        // check() has made sure that the range holds a day.
        const Seconds last = to_.value_or(now);
        // With --to 2023-05-31 alone, a first job on 2023-03-02 makes the period start that day. A
        // first job on 2023-06-10, or none at all, leaves just 31 May, because min() holds the
        // start at the last day.
        filter.period = day_range(from_.value_or(std::min(first_start.value_or(last), last)), last);
    }
    return filter;
}

bool NarrowingOptions::has(std::string_view option) const {
    return std::find(given_.begin(), given_.end(), option) != given_.end();
}

// The index must be built from the same jobs. The counts of listed and left-out logs are still the
// whole run's, as the options cannot narrow them.
std::vector<std::string> narrowed_figure_lines(const RunResults& result, const RecordList& jobs,
                                               const JobIndex& index, const JobFilter& filter,
                                               Seconds now) {
    const ShownJobs shown =
        shown_jobs(jobs, index, filter, result.jobs_listed, result.left_out.size(), now);
    // A filter can be given and still narrow nothing; its jobs are then headed "All".
    const std::string chosen = filter.narrows() ? filter_text(filter) : "All";
    std::vector<std::string> lines = {"Jobs shown: " + chosen + ": " +
                                      showing_text(shown.jobs.size(), jobs.size())};
    for (std::string& line : summary_figure_lines(shown.figures))
        lines.push_back(std::move(line));
    return lines;
}

} // namespace logger
