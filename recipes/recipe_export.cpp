#include "recipes/recipe_export.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/file_system.h"
#include "base/kept_texts.h"
#include "base/output_folder.h"
#include "base/text_panel.h"
#include "recipes/recipe_folders.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

struct RecipeEntry {
    std::string name;
    std::vector<std::string> job_names; // the jobs that name it, in the order of the records
};

// A recipe name is joined into paths only as one plain component, so that no name can lead a
// lookup or a copy outside its folder.
bool is_plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// The distinct recipes of the records, in order of first appearance, each with its jobs.
std::vector<RecipeEntry> collect_recipes(const RecordList& records) {
    std::vector<RecipeEntry> recipes;
    std::unordered_map<std::string, std::size_t> position;
    for (const JobRecord& record : records) {
        if (record.find_as<NoRecipe>("Recipe") != nullptr)
            continue;
        const std::string name = record.text("Recipe");
        const auto [at, added] = position.try_emplace(name, recipes.size());
        if (added)
            recipes.push_back({name, {}});
        recipes[at->second].job_names.push_back(record.text("File Name"));
    }
    return recipes;
}

// The first "Recipe" folder that holds the recipe, under the jobs that name it; the empty text
// when none does. A job name is looked up once, however many of the jobs bear it.
std::string find_source(const RecipeEntry& recipe, const std::string& print_logs, TextPanel& panel,
                        FolderListings& listings) {
    std::unordered_set<std::string> looked_up;
    for (const std::string& job_name : recipe.job_names) {
        if (!looked_up.insert(job_name).second)
            continue;
        std::string source = get_source_path(print_logs, job_name, recipe.name, panel, listings);
        if (!source.empty())
            return source;
    }
    return {};
}

// Copies one recipe, adding the links it leaves out to links_left_out; false when its source
// cannot be found.
bool copy_recipe(const RecipeEntry& recipe, const std::string& print_logs,
                 const std::string& recipes_folder, TextPanel& panel, FolderListings& listings,
                 std::vector<std::string>& links_left_out) {
    if (!is_plain_name(recipe.name))
        return false;
    try {
        const std::string source = find_source(recipe, print_logs, panel, listings);
        if (source.empty())
            return false;
        const std::vector<std::string> left_out =
            copy_recipe_folder(source, recipes_folder + "/" + recipe.name, panel);
        links_left_out.insert(links_left_out.end(), left_out.begin(), left_out.end());
    } catch (const fs::filesystem_error& e) {
        if (!is_not_found(e.code()))
            throw;
        return false;
    }
    return true;
}

// A job folder that may hold the recipe: an entry without ".log" whose name holds the job name.
const LookupRule recipe_source_rule{is_not_job_log, as_is, as_is};

} // namespace

std::string get_source_path(const std::string& folder, const std::string& job_name,
                            const std::string& recipe_name, TextPanel& panel,
                            FolderListings& listings) {
    if (!is_plain_name(recipe_name))
        return {};
    const auto listing = listings.list(folder, panel);
    if (!listing)
        fail_missing_folder(folder);
    for (const std::string& name : listing->names()) {
        if (!matches(recipe_source_rule, name, job_name))
            continue;
        const std::string recipe_folder = folder + "/" + name + "/Recipe";
        std::optional<std::vector<std::string>> recipes;
        try {
            recipes = list_folder(recipe_folder, panel);
        } catch (const fs::filesystem_error& e) {
            // The candidate is a file, or its "Recipe" is: it has no recipes to offer.
            if (e.code() != std::errc::not_a_directory)
                throw;
        }
        if (recipes && std::find(recipes->begin(), recipes->end(), recipe_name) != recipes->end())
            return recipe_folder;
    }
    return {};
}

RecipeExport save_recipes(const RecordList& records, const std::string& print_logs,
                          const std::string& recipes_folder, TextPanel& panel,
                          FolderListings& listings) {
    const std::vector<RecipeEntry> recipes = collect_recipes(records);
    create_output_folder(recipes_folder);
    RecipeExport result;
    // A recipe that cannot be found costs only its own copy; the others still go out.
    for (const RecipeEntry& recipe : recipes) {
        if (!copy_recipe(recipe, print_logs, recipes_folder, panel, listings,
                         result.links_left_out)) {
            panel.print(kept_texts::source_path_not_found);
            result.not_copied.push_back({recipe.name, recipe.job_names.size()});
        }
    }
    return result;
}

} // namespace logger
