/*
 * Copies what a filter needs from the records into parallel arrays once, then answers each query
 * from those arrays alone. The constructor numbers the distinct statuses and recipes in order of
 * first appearance; wanted() turns a filter into the same numbers, so that testing a job costs two
 * integer comparisons, a range check and a substring search. matching() keeps the jobs that pass
 * all of these, while choices() leaves one test out at a time to count what each list entry would
 * show. The functions at the end put counts and filters into words.
 */
#include "results/job_filter.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/text_folding.h"
#include "results/text_order.h"
#include "results/workbook_summary.h"

namespace logger {
namespace {

// The index of a name in a list of names, added when new.
template <typename Name, typename Known>
std::size_t index_of(std::vector<Name>& names, Known& known, Name name) {
    // The size before the push is the index that a new name is about to get. The map copies the
    // name here, so it is still whole for the move below. A known name changes nothing and yields
    // its first index: Done, Aborted, Done gives 0, 1, 0.
    const auto [at, added] = known.try_emplace(name, names.size());
    if (added)
        names.push_back(std::move(name));
    return at->second;
}

// Serves the map lookup, not the display. Both fields take part, so a named recipe that reads the
// same as the text of a job without one still gets an index of its own.
struct ByNameAndKind {
    bool operator()(const RecipeChoice& a, const RecipeChoice& b) const {
        return std::tie(a.named, a.recipe) < std::tie(b.named, b.recipe);
    }
};

// As the recipe table orders its groups: A to Z, the jobs without a recipe last.
bool recipe_before(const RecipeChoice& a, const RecipeChoice& b) {
    if (a.named != b.named)
        return a.named;
    return sorts_before(a.recipe, b.recipe);
}

} // namespace

// Each job adds exactly one element to each of the four arrays, so one job number reads them all
// and size() may ask any of them. The maps only speed up the numbering and go away afterwards; the
// name lists stay.
JobIndex::JobIndex(const RecordList& jobs) {
    starts_.reserve(jobs.size());
    statuses_.reserve(jobs.size());
    recipes_.reserve(jobs.size());
    searched_.reserve(jobs.size());
    std::map<std::string, std::size_t, std::less<>> statuses;
    std::map<RecipeChoice, std::size_t, ByNameAndKind> recipes;
    for (const JobRecord& job : jobs) {
        // A job without a start time keeps its place as an empty value, so that the job numbers
        // stay in step with the records.
        const auto* start = job.find_as<DateTime>("StartTime");
        starts_.push_back(start == nullptr ? std::nullopt : std::optional(start->seconds));
        statuses_.push_back(index_of(status_names_, statuses, job.text("Finish Status")));
        // Decided by the type of the stored value, not by its text, which a real recipe could
        // share.
        const bool named = job.find_as<NoRecipe>("Recipe") == nullptr;
        const std::string recipe = job.text("Recipe");
        recipes_.push_back(index_of(recipe_names_, recipes, RecipeChoice{recipe, named}));
        // A search for "cafe bank" must not match across the name and the recipe.
        searched_.push_back(folded_text(job.text("File Name")) + '\n' +
                            (named ? folded_text(recipe) : std::string()));
    }
}

// The period comes as its own argument and the filter's own is not read here, so that matching()
// can put another in its place.
JobIndex::Wanted JobIndex::wanted(const JobFilter& filter,
                                  const std::optional<Period>& period) const {
    // An index past the names: no job has it.
    const auto index = [](const auto& names, const auto& name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) -
                                        names.begin());
    };
    // The search must be folded by the same function as searched_, or the substring test would
    // miss matches.
    Wanted wanted{period, std::nullopt, std::nullopt, folded_text(filter.search)};
    if (filter.status)
        wanted.status = index(status_names_, *filter.status);
    if (filter.recipe)
        wanted.recipe = index(recipe_names_, *filter.recipe);
    return wanted;
}

bool JobIndex::in_period_and_search(std::size_t job, const Wanted& wanted) const {
    // A job without a start is in no period, so any period drops it; the test of starts_[job] also
    // guards the dereference after it.
    if (wanted.period && !(starts_[job] && wanted.period->holds(*starts_[job])))
        return false;
    return wanted.search.empty() || searched_[job].find(wanted.search) != std::string::npos;
}

// The two index comparisons come first, so that the text search runs only for jobs that pass them.
std::vector<std::size_t> JobIndex::matching_in(const Wanted& wanted) const {
    std::vector<std::size_t> kept;
    for (std::size_t job = 0; job < size(); ++job)
        if (of_status(job, wanted) && of_recipe(job, wanted) && in_period_and_search(job, wanted))
            kept.push_back(job);
    return kept;
}

std::vector<std::size_t> JobIndex::matching(const JobFilter& filter) const {
    return matching_in(wanted(filter, filter.period));
}

std::vector<std::size_t> JobIndex::matching(const JobFilter& filter, const Period& period) const {
    return matching_in(wanted(filter, period));
}

// With status Aborted and recipe A chosen, a job Done with A adds to the count of Done only, and a
// job Aborted with B to that of B only. A job that is Aborted with A adds to both lists.
JobIndex::Choices JobIndex::choices(const JobFilter& filter) const {
    const Wanted wanted = this->wanted(filter, filter.period);
    std::vector<std::size_t> status_jobs(status_names_.size());
    std::vector<std::size_t> recipe_jobs(recipe_names_.size());
    for (std::size_t job = 0; job < size(); ++job) {
        if (!in_period_and_search(job, wanted))
            continue;
        // Each list counts the jobs that every other choice keeps, so that its entries say
        // what choosing them would show.
        if (of_recipe(job, wanted))
            ++status_jobs[statuses_[job]];
        if (of_status(job, wanted))
            ++recipe_jobs[recipes_[job]];
    }
    Choices choices;
    // A chosen entry stays in its list even with a count of zero, so that the present choice can
    // still be shown. A chosen name that no job has is not among the names and gets no entry.
    for (std::size_t i = 0; i < status_names_.size(); ++i)
        if (status_jobs[i] > 0 || (filter.status && status_names_[i] == *filter.status))
            choices.statuses.emplace_back(status_names_[i], status_jobs[i]);
    for (std::size_t i = 0; i < recipe_names_.size(); ++i)
        if (recipe_jobs[i] > 0 || (filter.recipe && recipe_names_[i] == *filter.recipe))
            choices.recipes.emplace_back(recipe_names_[i], recipe_jobs[i]);
    std::sort(choices.statuses.begin(), choices.statuses.end(),
              [](const auto& a, const auto& b) { return sorts_before(a.first, b.first); });
    std::sort(choices.recipes.begin(), choices.recipes.end(),
              [](const auto& a, const auto& b) { return recipe_before(a.first, b.first); });
    return choices;
}

// Works from the right, so that an insertion never shifts the places still to come: 1234567
// becomes 1234,567 and then 1,234,567. Three digits or fewer stay as they are.
std::string count_text(std::size_t count) {
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// The total decides between singular and plural, not the number shown: "Showing 0 of 1 job".
std::string showing_text(std::size_t shown, std::size_t jobs) {
    return "Showing " + count_text(shown) + " of " + count_text(jobs) +
           (jobs == 1 ? " job" : " jobs");
}

std::string filter_text(const JobFilter& filter) {
    std::vector<std::string> parts;
    // The preset alone adds nothing; its label appears only beside an actual period.
    if (filter.period)
        parts.push_back(std::string(preset_label(filter.preset)) + " (" +
                        period_text(*filter.period) + ")");
    if (filter.status)
        parts.push_back("status " + status_group(*filter.status));
    // The brackets keep the special cases apart from a recipe's own name: no recipe at all, or a
    // named one whose name is empty.
    if (filter.recipe)
        parts.push_back("recipe " + (!filter.recipe->named
                                         ? "without a recipe (" + filter.recipe->recipe + ")"
                                     : filter.recipe->recipe.empty() ? std::string("(none)")
                                                                     : filter.recipe->recipe));
    if (!filter.search.empty())
        parts.push_back("search \"" + filter.search + "\"");
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

} // namespace logger
