#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/job_record.h"
#include "results/job_period.h"

namespace logger {

// The jobs that the window and collect_logs show of a run: those in a period that have a finish
// status, a recipe and a name or recipe that holds a searched text, whichever of these is set.

// A recipe to filter by: a recipe's name (as the statistics file writes it), or the jobs whose
// folders name none (named false), which is no recipe called "no pcbjc file".
struct RecipeChoice {
    std::string recipe;
    bool named = true;
    friend bool operator==(const RecipeChoice&, const RecipeChoice&) = default;
};

struct JobFilter {
    PeriodPreset preset = PeriodPreset::all;
    std::optional<Period> period = {}; // none: every job, with or without a start
    std::optional<std::string> status = {};
    std::optional<RecipeChoice> recipe = {};
    std::string search = {}; // as typed; case and accents do not count

    bool narrows() const { return period || status || recipe || !search.empty(); }
};

// What a filter reads of each job, taken from the records once, so that a change of the filter
// over a hundred thousand jobs reads no record.
class JobIndex {
  public:
    explicit JobIndex(const RecordList& jobs);

    std::size_t size() const { return starts_.size(); }
    // The jobs that the filter keeps, in record order.
    std::vector<std::size_t> matching(const JobFilter& filter) const;
    // The same with the filter's period replaced, for the previous period's figures.
    std::vector<std::size_t> matching(const JobFilter& filter, const Period& period) const;

    // The finish statuses and recipes that the filter's other choices leave, each with its
    // number of jobs: the entries of the status and recipe filters. Statuses A to Z, recipes as
    // the recipe table orders them (the jobs without one last).
    struct Choices {
        std::vector<std::pair<std::string, std::size_t>> statuses;
        std::vector<std::pair<RecipeChoice, std::size_t>> recipes;
    };
    Choices choices(const JobFilter& filter) const;

  private:
    // A filter's choices resolved once against the index: its status and recipe as indexes of
    // their names (one that no job has matches none), its search folded.
    struct Wanted {
        std::optional<Period> period;
        std::optional<std::size_t> status;
        std::optional<std::size_t> recipe;
        std::string search;
    };
    Wanted wanted(const JobFilter& filter, const std::optional<Period>& period) const;
    std::vector<std::size_t> matching_in(const Wanted& wanted) const;
    // The period and the search, which every count of the choices shares.
    bool in_period_and_search(std::size_t job, const Wanted& wanted) const;
    bool of_status(std::size_t job, const Wanted& wanted) const {
        return !wanted.status || statuses_[job] == *wanted.status;
    }
    bool of_recipe(std::size_t job, const Wanted& wanted) const {
        return !wanted.recipe || recipes_[job] == *wanted.recipe;
    }

    std::vector<std::optional<Seconds>> starts_;
    std::vector<std::size_t> statuses_; // index into status_names_
    std::vector<std::size_t> recipes_;  // index into recipe_names_
    std::vector<std::string> status_names_;
    std::vector<RecipeChoice> recipe_names_;
    std::vector<std::string> searched_; // the name and recipe, folded
};

// "Showing 42 of 10,000 jobs"
std::string showing_text(std::size_t shown, std::size_t jobs);

// A count with a comma between thousands: 10000 -> "10,000".
std::string count_text(std::size_t count);

// What a filter chooses, in words, for titles and the command line: "Last month (1 Dec 2026 to
// 31 Dec 2026); status Aborted; recipe Fine pitch; search "bank"". Empty when it narrows nothing.
std::string filter_text(const JobFilter& filter);

} // namespace logger
