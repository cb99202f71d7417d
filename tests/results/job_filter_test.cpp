// The jobs that a period, a finish status, a recipe and a search keep, over a handful of jobs
// whose names say what each case should keep.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/job_filter.h"
#include "support/job_fixture.h"

namespace logger {
namespace {

struct Job {
    std::string name;
    std::string start; // as a job log writes it; empty for none
    std::string status = "Finished";
    FieldValue recipe = std::string("Standard");
};

RecordList records(const std::vector<Job>& jobs) {
    RecordList list;
    for (const Job& job : jobs) {
        JobRecord record = create_job_record();
        record.set("File Name", job.name);
        record.set("StartTime", testing::as_collected("StartTime", job.start));
        record.set("Finish Status", job.status);
        record.set("Recipe", job.recipe);
        list.push_back(std::move(record));
    }
    return list;
}

const RecordList jobs = records({
    {"Filter Bank", "2023-04-30__23-59-59"},
    {"Café Board", "2023-05-01__00-00-00", "Aborted", std::string("Fine pitch")},
    {"Antenna", "2023-05-31__23-59-59", "Aborted", NoRecipe{}},
    // A recipe that the operator named as the run names a missing one.
    {"Look-alike", "2023-06-01__00-00-00", "Finished", std::string("no pcbjc file")},
    {"No start", "", "", std::string("Fine pitch")},
    {"ÉTAGE", "2023-05-15__12-00-00", "Finished", std::string("Standard")},
});

// The names of the kept jobs, in record order.
std::string kept(const JobFilter& filter) {
    std::string names;
    for (const std::size_t job : JobIndex(jobs).matching(filter))
        names += jobs[job].text("File Name") + "|";
    return names;
}

Period may_2023() {
    return *day_range(*day_from_text("2023-05-01"), *day_from_text("2023-05-31"));
}

struct FilterCase {
    std::string name;
    JobFilter filter;
    std::string kept;
};

class JobFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(JobFilters, KeepTheJobsThatEveryChoiceKeeps) {
    EXPECT_EQ(kept(GetParam().filter), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobFilters,
    ::testing::Values(
        FilterCase{"Nothing", {}, "Filter Bank|Café Board|Antenna|Look-alike|No start|ÉTAGE|"},
        // From the first second of the first day to the last of the last; no start, no period.
        FilterCase{"Period", {.period = may_2023()}, "Café Board|Antenna|ÉTAGE|"},
        FilterCase{"Status", {.status = "Aborted"}, "Café Board|Antenna|"},
        FilterCase{"EmptyStatus", {.status = ""}, "No start|"},
        FilterCase{"Recipe", {.recipe = RecipeChoice{"Fine pitch"}}, "Café Board|No start|"},
        FilterCase{"WithoutRecipe", {.recipe = RecipeChoice{"no pcbjc file", false}}, "Antenna|"},
        FilterCase{"RecipeNamedLikeNone", {.recipe = RecipeChoice{"no pcbjc file"}}, "Look-alike|"},
        FilterCase{"SearchNameFoldsCaseAndAccents", {.search = "cafe"}, "Café Board|"},
        FilterCase{"SearchCapitalsAndAccents", {.search = "etage"}, "ÉTAGE|"},
        FilterCase{"SearchAccentedForPlain", {.search = "ÉTÂGE"}, "ÉTAGE|"},
        FilterCase{"SearchRecipe", {.search = "PITCH"}, "Café Board|No start|"},
        // The missing recipe's text is no recipe to find.
        FilterCase{"SearchNoRecipeText", {.search = "pcbjc"}, "Look-alike|"},
        // A name and its recipe are two texts, not one.
        FilterCase{"SearchAcrossNameAndRecipe", {.search = "board fine"}, ""},
        FilterCase{"Together",
                   {.period = may_2023(), .status = "Aborted", .search = "a"},
                   "Café Board|Antenna|"},
        FilterCase{"NoneLeft", {.period = may_2023(), .status = ""}, ""}),
    [](const auto& param) { return param.param.name; });

TEST(JobFilterChoices, CountTheJobsThatTheOtherChoicesLeave) {
    const JobIndex index(jobs);
    const auto text = [](const JobIndex::Choices& choices) {
        std::string statuses, recipes;
        for (const auto& [status, count] : choices.statuses)
            statuses += status + " " + std::to_string(count) + "|";
        for (const auto& [recipe, count] : choices.recipes)
            recipes += (recipe.named ? "" : "without ") + recipe.recipe + " " +
                       std::to_string(count) + "|";
        return statuses + " / " + recipes;
    };
    EXPECT_EQ(text(index.choices({})),
              " 1|Aborted 2|Finished 3| / Fine pitch 2|no pcbjc file 1|Standard 2|without no "
              "pcbjc file 1|");
    // The status list ignores the status chosen, and still lists it; the recipes follow it.
    EXPECT_EQ(text(index.choices({.status = "Aborted"})),
              " 1|Aborted 2|Finished 3| / Fine pitch 1|without no pcbjc file 1|");
    // A chosen recipe that nothing else leaves stays, with no jobs.
    EXPECT_EQ(text(index.choices({.period = may_2023(), .recipe = RecipeChoice{"no pcbjc file"}})),
              " / Fine pitch 1|no pcbjc file 0|Standard 1|without no pcbjc file 1|");
}

TEST(JobFilterTexts, SayHowManyAreShownAndWhatWasChosen) {
    EXPECT_EQ(showing_text(42, 10000), "Showing 42 of 10,000 jobs");
    EXPECT_EQ(showing_text(1, 1), "Showing 1 of 1 job");
    EXPECT_EQ(showing_text(0, 0), "Showing 0 of 0 jobs");
    EXPECT_EQ(count_text(1234567), "1,234,567");
    EXPECT_EQ(count_text(100), "100");
    EXPECT_EQ(filter_text({}), "");
    EXPECT_EQ(filter_text({.preset = PeriodPreset::last_month,
                           .period = may_2023(),
                           .status = "",
                           .recipe = RecipeChoice{"no pcbjc file", false},
                           .search = "bank"}),
              "Last month (1 May 2023 to 31 May 2023); status (none); recipe without a recipe (no "
              "pcbjc file); search \"bank\"");
}

} // namespace
} // namespace logger
