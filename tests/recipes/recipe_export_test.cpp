/*
 * Exercises the step that finds a job's recipe in the print-log folder and copies it to the
 * recipes output folder. The tests build a small tree in a temporary folder, call the lookup, the
 * whole export or the plain folder copy, and then compare the result, the text on standard output
 * and the files on disk. Each source file written by the shared helper holds the name of its job
 * folder, so a test can read from the copy which job it came from. Later groups cover recipe names
 * that would act as paths, links, named pipes and read-only sources. What lies outside the recipes
 * folder is checked as well, since the export deletes before it copies.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/output_folder.h"
#include "domain/job_record.h"
#include "recipes/find_recipe.h"
#include "recipes/recipe_export.h"
#include "recipes/recipe_folders.h"
#include "support/expect_throw.h"
#include "support/job_fixture.h"
#include "support/links.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

namespace fs = std::filesystem;

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

// Where the listings say what they leave out: nothing, in these folders.
testing::RecordingPanel said;

using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;

// Single calls, each with listings of its own, as outside a collection run.
std::string source_path(const std::string& folder, const std::string& job_name,
                        const std::string& recipe_name) {
    FolderListings once;
    return get_source_path(folder, job_name, recipe_name, said, once);
}

// Drops both the returned RecipeExport and the panel, so tests that look at not_copied call
// save_recipes themselves.
void save_recipes_alone(const RecordList& records, const std::string& print_logs,
                        const std::string& recipes_folder) {
    FolderListings once;
    RecordingPanel panel;
    save_recipes(records, print_logs, recipes_folder, panel, once);
}

// Holds its own line end, so two recipes that are not found are expected as this text added to
// itself.
const std::string not_found_line = "Error: source path not found.\n";

// The file name is what ties a record to its folders: "Demo board" reaches "Demo board 01" and
// "Demo board 02" in these tests.
JobRecord job(const std::string& file_name, const std::string& recipe) {
    JobRecord record = create_job_record();
    record.set("File Name", file_name);
    record.set("Recipe", testing::as_collected("Recipe", recipe));
    return record;
}

// A recipe folder in a job folder, with a file that tells where it came from.
void add_recipe(const TempFolder& temp, const std::string& job_folder, const std::string& recipe) {
    // A slash in the recipe name makes nested folders, which one test uses to have "Fine/inner"
    // exist on disk.
    temp.write("PrintLogs/" + job_folder + "/Recipe/" + recipe + "/settings.txt",
               "from " + job_folder);
}

// Runs save_recipes and gives what it printed on standard output.
std::string save(const RecordList& log, const TempFolder& temp) {
    ::testing::internal::CaptureStdout();
    // The capture has to be ended on the failing path too: GoogleTest allows one capture of
    // standard output at a time, so one left open would break the next test that starts its own.
    // The exception then goes on to the test that expects it.
    try {
        save_recipes_alone(log, temp / "PrintLogs", temp / "output/recipes");
    } catch (...) {
        ::testing::internal::GetCapturedStdout();
        throw;
    }
    return ::testing::internal::GetCapturedStdout();
}

// The names in the recipes folder, sorted.
std::set<std::string> saved(const TempFolder& temp) {
    // Going through a set makes the comparisons independent of the order in which the system lists
    // a folder.
    const std::vector<std::string> names = list_existing_folder(temp / "output/recipes", said);
    return {names.begin(), names.end()};
}

// Every path under the temp folder, links not followed, except those under the recipes folder.
std::set<std::string> tree_outside_recipes(const TempFolder& temp) {
    std::set<std::string> paths;
    const fs::path recipes = to_path(temp / "output/recipes");
    for (auto it = fs::recursive_directory_iterator(to_path(temp.path()));
         it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == recipes) {
            // Stops the iterator from going down into the recipes folder, while the continue
            // leaves the folder's own path out. A snapshot taken before the folder exists can
            // therefore equal one taken after the export. Only paths are gathered, so a change of
            // a file's content would not show here.
            it.disable_recursion_pending();
            continue;
        }
        paths.insert(to_utf8(it->path()));
    }
    return paths;
}

// The print-log folder of the worked example.
void worked_example(const TempFolder& temp) {
    // "Fine pitch" lies under two different jobs, so a lookup has to go by job as well as by
    // recipe, and the .log files sit beside the job folders as further entries that begin with a
    // job's name.
    add_recipe(temp, "Demo board 01", "Fine pitch");
    add_recipe(temp, "Demo board 02", "Standard");
    temp.write("PrintLogs/Demo board.log", "StartTime:\t2023-05-04__10-20-30\n");
    add_recipe(temp, "Sensor A", "Fine pitch");
    temp.write("PrintLogs/Sensor.log", "StartTime:\t2023-05-04__10-20-30\n");
    // The export makes the recipes folder but not its parent, so tests that expect copies have to
    // provide the output folder first.
    temp.mkdir("output");
}

TEST(GetSourcePath, WorkedExample) {
    TempFolder temp;
    worked_example(temp);
    const std::string logs = temp / "PrintLogs";
    // The result is the "Recipe" folder that holds the recipe, not the recipe's own folder inside
    // it.
    EXPECT_EQ(source_path(logs, "Demo board", "Fine pitch"), logs + "/Demo board 01/Recipe");
    EXPECT_EQ(source_path(logs, "Demo board", "Standard"), logs + "/Demo board 02/Recipe");
    EXPECT_EQ(source_path(logs, "Sensor", "Fine pitch"), logs + "/Sensor A/Recipe");
    // A shortened job name still matches. "Demo" fits both board folders, but "Demo board 01"
    // holds only "Fine pitch", so the search goes on to "Demo board 02".
    EXPECT_EQ(source_path(logs, "Demo", "Standard"), logs + "/Demo board 02/Recipe");
    // The recipe name must be whole and of the same case.
    EXPECT_EQ(source_path(logs, "Demo board", "Fine"), "");
    // On a file system that ignores case, a mere check that the path exists would accept this
    // name, so the lookup has to compare it with the names as they are listed.
    EXPECT_EQ(source_path(logs, "Demo board", "fine pitch"), "");
    EXPECT_EQ(source_path(logs, "Sensor", "Standard"), "");
    EXPECT_EQ(source_path(logs, "Nobody", "Fine pitch"), "");
}

TEST(GetSourcePath, EntriesHoldingLogAreNeverCandidates) {
    TempFolder temp;
    // The folder begins with the job's name and holds the wanted recipe, so the ".log" in its name
    // is the one thing that can rule it out.
    add_recipe(temp, "Demo board.log.d", "Archived");
    EXPECT_EQ(source_path(temp / "PrintLogs", "Demo board", "Archived"), "");
}

TEST(GetSourcePath, CandidatesWithoutARecipeFolderAreSkipped) {
    TempFolder temp;
    // Three entries match "Gamma" without being usable: a folder with no "Recipe", an archive
    // file, and a folder whose "Recipe" is a plain file. None of them may end the search or make
    // it fail before "Gamma 03" is reached.
    temp.mkdir("PrintLogs/Gamma");
    temp.write("PrintLogs/Gamma.pcbjc", "archive");
    temp.write("PrintLogs/Gamma 02/Recipe", "a file, not a folder");
    add_recipe(temp, "Gamma 03", "Fine");
    EXPECT_EQ(source_path(temp / "PrintLogs", "Gamma", "Fine"), temp / "PrintLogs/Gamma 03/Recipe");
}

TEST(GetSourcePath, TheFirstCandidateInListingOrderWins) {
    TempFolder temp;
    add_recipe(temp, "Demo board 01", "Shared");
    add_recipe(temp, "Demo board 02", "Shared");
    // Both folders hold the recipe and the order of a listing is not assumed to be sorted, so the
    // expected folder is read from list_existing_folder instead of being written down as "Demo
    // board 01".
    std::string first;
    for (const std::string& name : list_existing_folder(temp / "PrintLogs", said))
        if (first.empty())
            first = name;
    EXPECT_EQ(source_path(temp / "PrintLogs", "Demo board", "Shared"),
              temp / "PrintLogs" + "/" + first + "/Recipe");
}

TEST(GetSourcePath, AMissingPrintLogFolderFails) {
    TempFolder temp;
    // The single lookup throws when the print-log folder is missing, whereas the export turns the
    // same condition into a line for each recipe; see AMissingPrintLogFolderReportsEveryRecipe.
    EXPECT_THROW_THAT(source_path(temp / "missing", "Demo", "Fine"), fs::filesystem_error,
                      [&](const auto& e) {
                          EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
                          EXPECT_EQ(e.path1(), to_path(temp / "missing"));
                      });
}

TEST(SaveRecipes, WorkedExampleUnderExactMatching) {
    TempFolder temp;
    worked_example(temp);
    // "Fine pitch" is asked for by two jobs but ends up as one copy, while "Fine" must not be
    // satisfied by the folder "Fine pitch" that begins with it. Four records thus give two copies
    // and one line.
    const RecordList log = {job("Demo board", "Fine pitch"), job("Sensor", "Fine pitch"),
                            job("Demo board", "Fine"), job("Demo board", "Standard")};
    // "Fine" is a recipe of its own now; no job folder of Demo board holds it.
    EXPECT_EQ(save(log, temp), not_found_line);
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine pitch", "Standard"}));
    // The whole "Recipe" sub-folder is copied, so the recipe lands one level deeper, and it
    // comes from the job of the first record that used it.
    EXPECT_EQ(read_file(temp / "output/recipes/Fine pitch/Fine pitch/settings.txt"),
              "from Demo board 01");
    EXPECT_EQ(read_file(temp / "output/recipes/Standard/Standard/settings.txt"),
              "from Demo board 02");
}

TEST(SaveRecipes, TheFirstListedCandidateIsCopied) {
    TempFolder temp;
    add_recipe(temp, "Demo board 01", "Shared");
    add_recipe(temp, "Demo board 02", "Shared");
    temp.mkdir("output");
    std::string first;
    for (const std::string& name : list_existing_folder(temp / "PrintLogs", said))
        if (first.empty())
            first = name;
    // The empty output matters as well: finding a second candidate for the same recipe is not
    // reported.
    EXPECT_EQ(save({job("Demo board", "Shared")}, temp), "");
    EXPECT_EQ(read_file(temp / "output/recipes/Shared/Shared/settings.txt"), "from " + first);
}

struct OrderCase {
    const char* name;
    std::vector<std::string> recipes; // in record order
    // GoogleTest finds this function by its argument type and prints the case's name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class SaveRecipesNames : public ::testing::TestWithParam<OrderCase> {};

// One name is the beginning of the other. If names already collected were searched for a part
// instead of compared whole, "Fine" would be lost after "Fine pitch". The third record in each
// case repeats the first, so duplicates are covered too.
TEST_P(SaveRecipesNames, AreCollectedByExactEqualityInEitherOrder) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine pitch");
    add_recipe(temp, "Beta 01", "Fine");
    temp.mkdir("output");
    RecordList log;
    // Each job holds just its own recipe, so a record paired with the wrong job would show up as a
    // line on standard output.
    for (const std::string& recipe : GetParam().recipes)
        log.push_back(job(recipe == "Fine" ? "Beta" : "Alpha", recipe));
    EXPECT_EQ(save(log, temp), "");
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine pitch", "Fine"}));
    EXPECT_EQ(read_file(temp / "output/recipes/Fine/Fine/settings.txt"), "from Beta 01");
    EXPECT_EQ(read_file(temp / "output/recipes/Fine pitch/Fine pitch/settings.txt"),
              "from Alpha 01");
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, and they must differ within the suite.
INSTANTIATE_TEST_SUITE_P(
    Orders, SaveRecipesNames,
    ::testing::Values(OrderCase{"LongerFirst", {"Fine pitch", "Fine", "Fine pitch"}},
                      OrderCase{"ShorterFirst", {"Fine", "Fine pitch", "Fine"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SaveRecipes, ThePlaceholderIsNeverCollected) {
    TempFolder temp;
    // Even a job folder holding a recipe of that name does not make it one.
    add_recipe(temp, "Alpha 01", "no pcbjc file");
    add_recipe(temp, "Beta 01", "Fine");
    temp.mkdir("output");
    const RecordList log = {job("Alpha", "no pcbjc file"), job("Beta", "Fine"),
                            job("Alpha", "no pcbjc file")};
    // The placeholder is passed over without a line: it counts neither as a recipe to copy nor as
    // one that was not found.
    EXPECT_EQ(save(log, temp), "");
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine"}));
}

TEST(SaveRecipes, CandidatesWithoutARecipeFolderAreSkipped) {
    TempFolder temp;
    temp.mkdir("PrintLogs/Gamma");
    temp.write("PrintLogs/Gamma.pcbjc", "archive");
    temp.write("PrintLogs/Gamma 02/Recipe", "a file, not a folder");
    add_recipe(temp, "Gamma 03", "Fine");
    temp.mkdir("output");
    // Repeats the layout of the lookup test through the whole export, which must not print a line
    // for the candidates it passes over when a later one holds the recipe.
    EXPECT_EQ(save({job("Gamma", "Fine")}, temp), "");
    EXPECT_EQ(read_file(temp / "output/recipes/Fine/Fine/settings.txt"), "from Gamma 03");
}

TEST(SaveRecipes, ARecipeNotFoundIsReportedAndTheOthersAreStillCopied) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine pitch");
    add_recipe(temp, "Beta 01", "Fine");
    temp.mkdir("output");
    const RecordList log = {job("Alpha", "Fine pitch"), job("Alpha", "Missing"),
                            job("Nobody", "Also missing"), job("Beta", "Fine")};
    // The two failures lie between two good records, so the copy of "Fine" shows that the loop
    // goes on after them.
    EXPECT_EQ(save(log, temp), not_found_line + not_found_line);
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine pitch", "Fine"}));
}

// The first job that names a recipe may hold only an archive: the source is looked for under
// each job that names it, in the order of the records, until one job folder holds it.
TEST(SaveRecipes, ARecipeIsCopiedFromTheFirstJobWhoseFolderHoldsIt) {
    TempFolder temp;
    // Traced in record order: Alpha has only an archive, Bravo has a "Recipe" folder with another
    // recipe in it, Alpha comes again, and Charlie is the first to hold the recipe. Delta holds it
    // too but comes later, so its text must not appear in the copy.
    temp.write("PrintLogs/Alpha/Alpha.pcbjc", "archive");
    temp.mkdir("PrintLogs/Bravo/Recipe/Other");
    add_recipe(temp, "Charlie", "Thick insulator");
    add_recipe(temp, "Delta", "Thick insulator");
    temp.mkdir("output");
    const RecordList log = {job("Alpha", "Thick insulator"), job("Bravo", "Thick insulator"),
                            job("Alpha", "Thick insulator"), job("Charlie", "Thick insulator"),
                            job("Delta", "Thick insulator")};
    ::testing::internal::CaptureStdout();
    FolderListings listings;
    RecordingPanel panel;
    const RecipeExport result =
        save_recipes(log, temp / "PrintLogs", temp / "output/recipes", panel, listings);
    // The jobs that were tried without success leave no line, because a recipe counts as not found
    // only when all its jobs have failed.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(read_file(temp / "output/recipes/Thick insulator/Thick insulator/settings.txt"),
              "from Charlie");
    EXPECT_TRUE(result.not_copied.empty());
}

// A recipe that none of its jobs' folders holds is named with the number of its jobs; the line
// on standard output stays as it was.
TEST(SaveRecipes, ARecipeThatNoJobFolderHoldsIsNamedWithItsJobs) {
    TempFolder temp;
    temp.write("PrintLogs/Alpha/Alpha.pcbjc", "archive");
    temp.mkdir("PrintLogs/Bravo");
    add_recipe(temp, "Charlie", "Fine");
    temp.mkdir("output");
    const RecordList log = {job("Alpha", "Thick"), job("Bravo", "Thick"), job("Charlie", "Fine"),
                            job("Alpha", "Thick"), job("Bravo", "Gone")};
    ::testing::internal::CaptureStdout();
    FolderListings listings;
    RecordingPanel panel;
    const RecipeExport result =
        save_recipes(log, temp / "PrintLogs", temp / "output/recipes", panel, listings);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), not_found_line + not_found_line);
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine"}));
    // The number counts records, not different jobs: "Thick" is named by the first, second and
    // fourth record, two of them for Alpha, which gives 3. "Gone" has one record. The entries
    // stand in the order in which the recipes first appear, and each gives one line on standard
    // output however many jobs it has.
    EXPECT_EQ(result.not_copied, (std::vector<RecipeNotCopied>{{"Thick", 3}, {"Gone", 1}}));
}

TEST(SaveRecipes, AMissingPrintLogFolderReportsEveryRecipe) {
    TempFolder temp;
    temp.mkdir("output");
    // No exception comes out here, although get_source_path throws for a missing folder.
    EXPECT_EQ(save({job("Alpha", "Fine pitch"), job("Beta", "Fine")}, temp),
              not_found_line + not_found_line);
    EXPECT_TRUE(saved(temp).empty());
}

struct UnsafeNameCase {
    const char* name;
    std::string recipe;
    friend void PrintTo(const UnsafeNameCase& c, std::ostream* os) { *os << c.name; }
};

class SaveRecipesUnsafeNames : public ::testing::TestWithParam<UnsafeNameCase> {};

// Each name has to be turned down by the lookup and by the export alike, and the good recipe in
// the second record must still be copied.
TEST_P(SaveRecipesUnsafeNames, AreNeverJoinedIntoAPath) {
    TempFolder temp;
    // Every name below exists as a path under the job's "Recipe" folder, and a backslash is an
    // ordinary character in a Linux file name.
    add_recipe(temp, "Delta 01", "Fine");
    temp.write("PrintLogs/Delta 01/Recipe/a\\b/settings.txt", "backslash");
    // Makes the nested path real, so that "Fine/inner" is turned down for its slash and not just
    // because nothing is there.
    add_recipe(temp, "Delta 01", "Fine/inner");
    add_recipe(temp, "Delta 01", "Fine pitch");
    temp.mkdir("output");
    // Taken before the first call, so anything the lookup or the export adds or removes outside
    // the recipes folder shows as a difference.
    const std::set<std::string> before = tree_outside_recipes(temp);

    const std::string& recipe = GetParam().recipe;
    EXPECT_EQ(source_path(temp / "PrintLogs", "Delta", recipe), "");
    EXPECT_EQ(save({job("Delta", recipe), job("Delta", "Fine pitch")}, temp), not_found_line);
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine pitch"}));
    EXPECT_EQ(tree_outside_recipes(temp), before);
}

// Joined to a folder, "" and "." would name the "Recipe" folder itself and ".." the job folder
// above it. An absolute name such as "/tmp" would replace the folder altogether when joined with
// std::filesystem. On the output side, ".." would lead from the recipes folder to its parent.
INSTANTIATE_TEST_SUITE_P(Names, SaveRecipesUnsafeNames,
                         ::testing::Values(UnsafeNameCase{"Empty", ""}, UnsafeNameCase{"Dot", "."},
                                           UnsafeNameCase{"DotDot", ".."},
                                           UnsafeNameCase{"Slash", "Fine/inner"},
                                           UnsafeNameCase{"UpAndOver", "../Delta 01"},
                                           UnsafeNameCase{"Absolute", "/tmp"},
                                           UnsafeNameCase{"Backslash", "a\\b"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Follows a bad name along the whole way, from the archive through find_recipe into a record and
// on to the export.
TEST(SaveRecipes, DotDotFromAnArchiveNeverLeadsACopyOutsideTheRecipesFolder) {
    TempFolder temp;
    const std::string job_folder = temp.mkdir("PrintLogs/Delta 01");
    testing::write_zip(job_folder + "/Delta.pcbjc", {{"pcbj.info", R"({"Recipe": ".."})"}});
    add_recipe(temp, "Delta 02", "Fine");
    temp.mkdir("output");
    const std::set<std::string> before = tree_outside_recipes(temp);

    RecordingPanel panel;
    const std::optional<std::string> recipe = find_recipe(job_folder, panel);
    // Shows that find_recipe hands the name on as it stands, so the refusal has to come from the
    // export. An assertion that ends the test is needed, as the optional is dereferenced just
    // below.
    ASSERT_EQ(recipe, "..");
    EXPECT_EQ(save({job("Delta", *recipe)}, temp), not_found_line);
    EXPECT_TRUE(saved(temp).empty());
    EXPECT_EQ(tree_outside_recipes(temp), before);
}

TEST(SaveRecipes, AnEmptyRecordListRecreatesTheRecipesFolderEmpty) {
    TempFolder temp;
    // Puts both a nested folder and a loose file in place, since both have to go even when there
    // is nothing to copy.
    temp.write("output/recipes/Old run/Old/settings.txt", "stale");
    temp.write("output/recipes/stale.txt", "stale");
    EXPECT_EQ(save({}, temp), "");
    EXPECT_TRUE(saved(temp).empty());
}

TEST(SaveRecipes, AnEarlierRunsRecipesAreRemovedBeforeCopying) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    // The stale file lies in the folder of the very recipe that is copied again, so merging the
    // new copy into the old folder would leave it there.
    temp.write("output/recipes/Fine/stale.txt", "stale");
    temp.write("output/recipes/Old/settings.txt", "stale");
    EXPECT_EQ(save({job("Alpha", "Fine")}, temp), "");
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine"}));
    // Looks inside the recipe's folder, because the names one level up would be the same with or
    // without the stale file.
    EXPECT_EQ(list_existing_folder(temp / "output/recipes/Fine", said),
              (std::vector<std::string>{"Fine"}));
}

TEST(SaveRecipes, AMissingOutputFolderFailsBeforeAnyCopy) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    ::testing::internal::CaptureStdout();
    // Calls save_recipes_alone because save() throws away the captured text when an exception
    // passes, and here that text is checked.
    EXPECT_THROW(
        save_recipes_alone({job("Alpha", "Fine")}, temp / "PrintLogs", temp / "output/recipes"),
        fs::filesystem_error);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(fs::exists(to_path(temp / "output")));
}

// A link at the recipes folder is refused, however its path is spelled, and nothing is removed or
// written through it.
class SaveRecipesIntoALink : public ::testing::TestWithParam<std::string> {};

TEST_P(SaveRecipesIntoALink, IsRefusedAndItsTargetLeftAlone) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    temp.write("elsewhere/keep.txt", "keep");
    temp.mkdir("output");
    // Declared outside the try block so that the link object outlives it, and after the temporary
    // folder so that it is destroyed first.
    std::optional<testing::HostFolderLink> recipes_link;
    try {
        recipes_link.emplace(temp / "elsewhere", temp / "output/recipes");
    } catch (const testing::LinkNotMade& e) {
        // A host may not let the test make links, which says nothing about the export, so the test
        // is skipped instead of failing.
        GTEST_SKIP() << e.what();
    }
    ::testing::internal::CaptureStdout();
    // The parameter is added to the end of the path. With a slash at the end the system follows
    // the link, so looking at the path just as it is spelled would show an ordinary folder and the
    // emptying would reach the target.
    EXPECT_THROW_THAT(save_recipes_alone({job("Alpha", "Fine")}, temp / "PrintLogs",
                                         temp / "output/recipes" + GetParam()),
                      fs::filesystem_error, [](const auto& e) {
                          EXPECT_EQ(e.code(), std::errc::not_a_directory) << e.what();
                      });
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The link itself must survive the refusal, not only the files behind it.
    EXPECT_TRUE(testing::is_link(temp / "output/recipes"));
    EXPECT_EQ(list_existing_folder(temp / "elsewhere", said), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(read_file(temp / "elsewhere/keep.txt"), "keep");
}

INSTANTIATE_TEST_SUITE_P(Spellings, SaveRecipesIntoALink, ::testing::Values("", "/", "//"),
                         [](const auto& p) {
                             // Slashes cannot stand in a test name, so the spellings are named by
                             // their length: "" gives "AsIs" and "//" gives "2Slashes".
                             return p.param.empty() ? std::string("AsIs")
                                                    : std::to_string(p.param.size()) + "Slashes";
                         });

struct LinkInsideCase {
    const char* name;
    testing::LinkKind kind;
    // Where the link lies, under the recipes folder.
    std::string link;
    friend void PrintTo(const LinkInsideCase& c, std::ostream* os) { *os << c.name; }
};

// Unlike a link at the recipes folder itself, a link inside it does not stop the export: it is
// removed with the rest of the old content.
class SaveRecipesOverALink : public ::testing::TestWithParam<LinkInsideCase> {};

TEST_P(SaveRecipesOverALink, RemovesTheLinkAndLeavesItsTarget) {
    const LinkInsideCase& c = GetParam();
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    temp.write("elsewhere/keep.txt", "keep");
    // The parent folders of the deeper links have to exist before the links can be made, and this
    // also gives the export something old to clear away.
    temp.mkdir("output/recipes/Old/Old");
    // A file link needs a file to point at, while a folder link and a junction both point at the
    // folder.
    const std::string target =
        c.kind == testing::LinkKind::file_link ? temp / "elsewhere/keep.txt" : temp / "elsewhere";
    try {
        testing::make_link(c.kind, target, temp / "output/recipes/" + c.link);
    } catch (const testing::LinkNotMade& e) {
        GTEST_SKIP() << e.what();
    }
    EXPECT_EQ(save({job("Alpha", "Fine")}, temp), "");
    EXPECT_EQ(saved(temp), (std::set<std::string>{"Fine"}));
    // The copy has to be a real folder; the files alone would also be readable through a link that
    // had been kept.
    EXPECT_FALSE(testing::is_link(temp / "output/recipes/Fine"));
    EXPECT_EQ(read_file(temp / "output/recipes/Fine/Fine/settings.txt"), "from Alpha 01");
    // A removal that followed the link would have emptied this folder, and a copy through it would
    // have added "Fine" here.
    EXPECT_EQ(list_existing_folder(temp / "elsewhere", said), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(read_file(temp / "elsewhere/keep.txt"), "keep");
}

// A link in the place of the recipe's copy would take the copy elsewhere, were it kept.
INSTANTIATE_TEST_SUITE_P(
    Links, SaveRecipesOverALink,
    ::testing::Values(
        LinkInsideCase{"FolderLinkAtTheCopysPlace", testing::LinkKind::folder_link, "Fine"},
        LinkInsideCase{"FolderLinkDeeper", testing::LinkKind::folder_link, "Old/Old/link"},
        LinkInsideCase{"FileLink", testing::LinkKind::file_link, "Old/link.txt"},
        LinkInsideCase{"JunctionAtTheCopysPlace", testing::LinkKind::junction, "Fine"}),
    [](const auto& p) { return std::string(p.param.name); });

#ifndef _WIN32
// The failing recipe stands in the middle: Alpha comes before it and is kept, Gamma comes after it
// and is not reached. A failed copy thus ends the export, unlike a recipe that is not found, which
// is only reported.
TEST(SaveRecipes, ACopyThatFailsStopsTheExportAndEarlierCopiesStay) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine pitch");
    add_recipe(temp, "Beta 01", "Fine");
    add_recipe(temp, "Gamma 01", "Coarse");
    // A named pipe is no file that can be copied.
    const fs::path pipe = to_path(temp / "PrintLogs/Beta 01/Recipe/Fine/pipe");
    // The rest of the test means nothing without the pipe, so a failure to make it ends the test
    // here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    temp.mkdir("output");
    const RecordList log = {job("Alpha", "Fine pitch"), job("Beta", "Fine"),
                            job("Gamma", "Coarse")};
    EXPECT_THROW(save(log, temp), fs::filesystem_error);
    EXPECT_EQ(read_file(temp / "output/recipes/Fine pitch/Fine pitch/settings.txt"),
              "from Alpha 01");
    // The copy that failed leaves nothing half done behind.
    EXPECT_FALSE(fs::exists(to_path(temp / "output/recipes/Fine")));
    EXPECT_FALSE(fs::exists(to_path(temp / "output/recipes/Coarse")));
}

TEST(SaveRecipes, LinksAreCopiedAsLinks) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    temp.write("secret/key.txt", "outside");
    const fs::path recipe = to_path(temp / "PrintLogs/Alpha 01/Recipe/Fine");
    // The link leads back to the "Recipe" folder that contains "Fine", so a copy that followed
    // links would go round in circles.
    fs::create_directory_symlink("..", recipe / "loop");
    // Following this one would bring key.txt, which lies outside the print logs, into the output.
    fs::create_directory_symlink(to_path(temp / "secret"), recipe / "outside");
    temp.mkdir("output");

    EXPECT_EQ(save({job("Alpha", "Fine")}, temp), "");
    const fs::path copy = to_path(temp / "output/recipes/Fine/Fine");
    EXPECT_EQ(read_file(to_utf8(copy / "settings.txt")), "from Alpha 01");
    ASSERT_TRUE(fs::is_symlink(copy / "loop"));
    // The target is kept as written, not resolved, so in the copy ".." refers to the folder above
    // the copy.
    EXPECT_EQ(fs::read_symlink(copy / "loop"), "..");
    ASSERT_TRUE(fs::is_symlink(copy / "outside"));
    EXPECT_EQ(fs::read_symlink(copy / "outside"), to_path(temp / "secret"));
}
#endif

// The copy does not merge into a folder that is already there. The export meets this rule by
// emptying the recipes folder first and copying each recipe once.
TEST(CopyRecipeFolder, AnExistingDestinationFailsAndIsLeftAlone) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    const std::string destination = temp.write("output/recipes/Fine/kept.txt", "kept");
    EXPECT_THROW_THAT(
        copy_recipe_folder(temp / "PrintLogs/Alpha 01/Recipe", temp / "output/recipes/Fine", said),
        fs::filesystem_error, [](const auto& e) { EXPECT_EQ(e.code(), std::errc::file_exists); });
    EXPECT_EQ(list_existing_folder(temp / "output/recipes/Fine", said),
              (std::vector<std::string>{"kept.txt"}));
}

TEST(CopyRecipeFolder, AMissingSourceFailsAsNotFound) {
    TempFolder temp;
    temp.mkdir("output/recipes");
    // An empty source path has to fail in the same way as a missing folder, and neither may leave
    // a destination behind.
    for (const std::string& source : {temp / "missing", std::string()}) {
        EXPECT_THROW_THAT(
            copy_recipe_folder(source, temp / "output/recipes/Fine", said), fs::filesystem_error,
            [](const auto& e) { EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory); });
    }
    EXPECT_TRUE(list_existing_folder(temp / "output/recipes", said).empty());
}

// A recipe kept read-only at its source (mode 0555 folders and 0444 files; on Windows the
// read-only attribute): the copy can be written and the next run empties the output folder.
TEST(CopyRecipeFolder, AReadOnlySourceGivesACopyTheNextRunCanEmpty) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    temp.write("PrintLogs/Alpha 01/Recipe/Fine/layers/top.ini", "[top]");
    const fs::path source = to_path(temp / "PrintLogs/Alpha 01/Recipe");
    // Changes only the write bits and leaves the others alone. The iterator does not yield the
    // folder it starts from, so "Recipe" itself keeps its mode while everything below it is
    // changed.
    const auto set_writable = [&](fs::perm_options change) {
        for (const auto& entry : fs::recursive_directory_iterator(source))
            fs::permissions(
                entry.path(),
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, change);
    };
    set_writable(fs::perm_options::remove);
    temp.mkdir("output/recipes");
    copy_recipe_folder(temp / "PrintLogs/Alpha 01/Recipe", temp / "output/recipes/Fine", said);
    // Write permission is given back once the copy is made, because entries cannot normally be
    // removed from a folder that is not writable and the temporary folder has to be cleaned up.
    set_writable(fs::perm_options::add);

    const fs::path copy = to_path(temp / "output/recipes/Fine");
    EXPECT_EQ(read_file(temp / "output/recipes/Fine/Fine/layers/top.ini"), "[top]");
    // Checks folders as well as files: a read-only folder would keep its entries from being
    // removed on the next run.
    for (const auto& entry : fs::recursive_directory_iterator(copy))
        EXPECT_NE(entry.status().permissions() & fs::perms::owner_write, fs::perms::none)
            << to_utf8(entry.path());
    // Stands for the start of the next run, which has to get rid of the copy completely.
    create_output_folder(temp / "output/");
    EXPECT_TRUE(list_existing_folder(temp / "output", said).empty());
}

#ifndef _WIN32
// A link given as the source itself is followed, in contrast to links found inside the recipe,
// which stay links. Otherwise the output would merely point back into the print logs.
TEST(CopyRecipeFolder, ASourceReachedThroughALinkIsCopiedNotLinked) {
    TempFolder temp;
    add_recipe(temp, "Alpha 01", "Fine");
    fs::create_directory_symlink(to_path(temp / "PrintLogs/Alpha 01/Recipe"),
                                 to_path(temp / "linked"));
    temp.mkdir("output/recipes");
    copy_recipe_folder(temp / "linked", temp / "output/recipes/Fine", said);
    EXPECT_FALSE(fs::is_symlink(to_path(temp / "output/recipes/Fine")));
    EXPECT_EQ(read_file(temp / "output/recipes/Fine/Fine/settings.txt"), "from Alpha 01");
}
#endif

} // namespace
} // namespace logger
