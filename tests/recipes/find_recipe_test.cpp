/*
 * Checks how find_recipe gets the name of a job's recipe from the job's folder. It goes through
 * the entries in listing order, and the first one that decides gives the answer: a name containing
 * "Recipe" gives the first entry inside that folder, and a name containing "pcbjc" is opened as a
 * zip archive whose pcbj.info member holds JSON with the recipe. The tests separate four outcomes:
 * a recipe, no recipe, no recipe with a message on the panel, and an exception. Most of them build
 * a job folder in a TempFolder and pass a RecordingPanel, whose operations must stay empty unless
 * access was denied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "base/file_system.h"
#include "recipes/archive_source.h"
#include "recipes/find_recipe.h"
#include "recipes/recipe_folders.h"
#include "support/environment.h"
#include "support/expect_throw.h"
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

using testing::RecordingPanel;
using testing::TempFolder;
using testing::write_zip;
using testing::ZipMember;

// RecordingPanel notes a call of setPlainText as "set: " followed by the text, so this is an
// operation and not the bare panel text.
const std::string denied_text = "set: No permision to open the log files";

// The recipe is put in as it stands, so it must hold no quote or backslash that JSON would need
// escaped.
std::string info_document(const std::string& recipe) {
    return R"({"Board": "Demo", "Layers": 4, "Recipe": ")" + recipe + R"(", "Mirrored": false})";
}

// The first entry of the listing that is one of the given names.
std::string first_listed(const std::string& folder, const std::vector<std::string>& names) {
    // The order is taken from list_folder itself, so the tests assume none. A folder that cannot
    // be listed makes value() throw, which fails the test.
    const std::optional<std::vector<std::string>> listing = list_folder(folder);
    // The listing must be the outer loop: the other way round, the result would follow the order
    // of the names given.
    for (const std::string& entry : listing.value())
        for (const std::string& name : names)
            if (entry == name)
                return entry;
    return {};
}

// The entries are judged in listing order, and none after the one that decides.
TEST(FirstEntry, IsTheFirstThatDecidesAndNothingAfterItIsJudged) {
    TempFolder temp;
    for (const char* name : {"a", "b", "c", "d", "e"})
        temp.write(std::string("folder/") + name, "");
    const std::vector<std::string> listing = list_folder(temp / "folder").value();
    std::vector<std::string> judged;
    const auto third = [&](std::string_view name) {
        judged.emplace_back(name);
        // The third entry as listed, whatever its name, so the test does not depend on the file
        // system's order.
        return name == listing[2];
    };
    EXPECT_EQ(first_entry(temp / "folder", third, said), listing[2]);
    // Exactly the first three were judged: a fourth would mean that the search went on after its
    // answer.
    EXPECT_EQ(judged, std::vector<std::string>(listing.begin(), listing.begin() + 3));

    // Both lambdas add to the same vector, so it must be emptied before the second search.
    judged.clear();
    const auto none = [&](std::string_view name) {
        judged.emplace_back(name);
        return false;
    };
    // When no entry is accepted, each one has been judged once and there is no result.
    EXPECT_EQ(first_entry(temp / "folder", none, said), std::nullopt);
    EXPECT_EQ(judged, listing);

    // A folder that does not exist is an error and is not treated like a folder without a match.
    EXPECT_THROW(first_entry(temp / "missing", third, said), fs::filesystem_error);
}

TEST(FindRecipeWorkedExamples, TheArchiveGivesItsRecipe) {
    TempFolder temp;
    const std::string job = temp.mkdir("Demo board 01");
    // The info member comes second, so it has to be found by its name and not by its place.
    write_zip(job + "/Demo board.pcbjc", {{"slices/0001.bin", std::string(4096, 'x')},
                                          {"pcbj.info", info_document("Fine pitch")}});
    // An entry that says nothing about the recipe must be passed over, wherever it is listed.
    temp.write("Demo board 01/notes.txt", "operator notes");
    RecordingPanel panel;
    EXPECT_EQ(find_recipe(job, panel), "Fine pitch");
    EXPECT_TRUE(panel.operations.empty());
}

// An archive up to the size read in one piece, and one beyond it, read through the file: its
// slices do not compress, as a printer's do not.
TEST(FindRecipeWorkedExamples, TheArchiveGivesItsRecipeWhateverItsSize) {
    // In the second round the slices alone have the size of the limit, and the zip headers and the
    // info member take the file beyond it.
    for (const std::size_t slices : {std::size_t{4096}, std::size_t{whole_archive_limit}}) {
        SCOPED_TRACE(slices);
        TempFolder temp;
        const std::string job = temp.mkdir("job");
        // The fixed seed gives the same bytes in every run, so a failure can be repeated.
        std::mt19937 random(7);
        std::string noise(slices, '\0');
        for (char& c : noise)
            c = static_cast<char>(random());
        write_zip(job + "/job.pcbjc",
                  {{"slices/0001.bin", noise}, {"pcbj.info", info_document("Fine pitch")}});
        // Checks the test's own archives: the small one must be within the limit and the large one
        // beyond it. If the noise did compress, both rounds could take the same way of reading and
        // the test would still pass.
        EXPECT_EQ(std::filesystem::file_size(to_path(job + "/job.pcbjc")) > whole_archive_limit,
                  slices == whole_archive_limit);
        RecordingPanel panel;
        EXPECT_EQ(find_recipe(job, panel), "Fine pitch");
    }
}

TEST(FindRecipeWorkedExamples, TheRecipeFolderGivesItsFirstEntry) {
    TempFolder temp;
    const std::string job = temp.mkdir("Demo board 01");
    temp.mkdir("Demo board 01/Recipe/Fine pitch");
    RecordingPanel panel;
    // The name of the entry is the recipe; the folder itself is empty and nothing in it is needed.
    EXPECT_EQ(find_recipe(job, panel), "Fine pitch");
    EXPECT_TRUE(panel.operations.empty());
}

TEST(FindRecipeWorkedExamples, ARecipeFolderOfTwoGivesTheEntryListedFirst) {
    TempFolder temp;
    const std::string job = temp.mkdir("Demo board 01");
    temp.mkdir("Demo board 01/Recipe/Coarse");
    temp.mkdir("Demo board 01/Recipe/Fine pitch");
    // The expected recipe is looked up in the listing, because either folder may come first.
    const std::string first = first_listed(job + "/Recipe", {"Coarse", "Fine pitch"});
    RecordingPanel panel;
    EXPECT_EQ(find_recipe(job, panel), first);
    EXPECT_TRUE(panel.operations.empty());
}

TEST(FindRecipeWorkedExamples, AFolderWithoutRecipeOrArchiveGivesNone) {
    TempFolder temp;
    const std::string job = temp.mkdir("Demo board 01");
    temp.write("Demo board 01/notes.txt", "");
    temp.write("Demo board 01/setup.ini", "");
    RecordingPanel panel;
    // No recipe is an ordinary result here: neither an exception nor a message.
    EXPECT_EQ(find_recipe(job, panel), std::nullopt);
    EXPECT_TRUE(panel.operations.empty());
}

TEST(FindRecipeWorkedExamples, TheEntryListedFirstDecidesAndTheOtherIsNeverRead) {
    TempFolder temp;
    const std::string job = temp.mkdir("Demo board 01");
    write_zip(job + "/Demo board.pcbjc", {{"pcbj.info", info_document("From archive")}});
    temp.mkdir("Demo board 01/Recipe/From folder");
    temp.write("Demo board 01/notes.txt", "");
    const std::string first = first_listed(job, {"Recipe", "Demo board.pcbjc"});
    RecordingPanel panel;
    // Both entries could give a recipe, and their names differ so that the result shows which one
    // was used. Which of the two is tested depends on the file system's order.
    EXPECT_EQ(find_recipe(job, panel), first == "Recipe" ? "From folder" : "From archive");
}

// What the test puts at the entry's path before it searches.
enum class Kind { none, folder, file, archive };

struct EntryCase {
    const char* name;
    const char* entry; // path inside the job folder
    Kind kind;
    // No value means that the entry must be skipped.
    std::optional<std::string> recipe;
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

class FindRecipeEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FindRecipeEntries, AreJudgedByCaseSensitiveSubstrings) {
    const EntryCase& c = GetParam();
    TempFolder temp;
    const std::string job = temp.mkdir("job");
    switch (c.kind) {
    case Kind::none:
        break;
    // The path may have two parts: "MyRecipes/Fine" makes the folder that is judged and the entry
    // inside it that names the recipe.
    case Kind::folder:
        temp.mkdir(std::string("job/") + c.entry);
        break;
    case Kind::file:
        temp.write(std::string("job/") + c.entry, "");
        break;
    case Kind::archive:
        // Each archive here holds "Coarse", while the folders hold "Fine", so the result also
        // tells how the entry was read.
        write_zip(job + "/" + c.entry, {{"pcbj.info", info_document("Coarse")}});
        break;
    }
    RecordingPanel panel;
    EXPECT_EQ(find_recipe(job, panel), c.recipe);
    EXPECT_TRUE(panel.operations.empty());
}

// "Recipe.pcbjc" contains both substrings and must count as a recipe folder; opened as an archive,
// it would give no recipe and a message on the panel. "job.pcbjc.bak" shows that the match is not
// limited to the extension. "job.PCBJC" is a valid archive and is still skipped, because of its
// letter case alone.
INSTANTIATE_TEST_SUITE_P(
    Names, FindRecipeEntries,
    ::testing::Values(
        EntryCase{"EmptyJobFolder", "", Kind::none, std::nullopt},
        EntryCase{"LowerCaseRecipeIsSkipped", "recipe/Fine", Kind::folder, std::nullopt},
        EntryCase{"UpperCaseRecipeIsSkipped", "RECIPE/Fine", Kind::folder, std::nullopt},
        EntryCase{"MyRecipesIsARecipeFolder", "MyRecipes/Fine", Kind::folder, "Fine"},
        EntryCase{"RecipeDotPcbjcIsListedNotOpened", "Recipe.pcbjc/Fine", Kind::folder, "Fine"},
        EntryCase{"FirstRecipeEntryMayBeAFile", "Recipe/Fine.txt", Kind::file, "Fine.txt"},
        EntryCase{"PcbjcAnywhereInTheNameIsTheArchive", "job.pcbjc.bak", Kind::archive, "Coarse"},
        EntryCase{"UpperCasePcbjcIsSkipped", "job.PCBJC", Kind::archive, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

struct InfoCase {
    const char* name;
    std::string document;
    // An empty text and no value differ: a recipe of "" is found and returned, while no value
    // means that the document names none.
    std::optional<std::string> recipe;
    friend void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }
};

class FindRecipeInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(FindRecipeInfo, TakesTheTopLevelRecipeWhenItIsText) {
    TempFolder temp;
    const std::string job = temp.mkdir("job");
    write_zip(job + "/job.pcbjc", {{"pcbj.info", GetParam().document}});
    RecordingPanel panel;
    EXPECT_EQ(find_recipe(job, panel), GetParam().recipe);
    EXPECT_TRUE(panel.operations.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Documents, FindRecipeInfo,
    ::testing::Values(
        InfoCase{"Text", info_document("Fine pitch"), "Fine pitch"},
        InfoCase{"EmptyText", R"({"Recipe": ""})", ""},
        InfoCase{"Absent", R"({"Board": "Demo", "recipe": "lower case"})", std::nullopt},
        InfoCase{"EmptyObject", "{}", std::nullopt},
        InfoCase{"Number", R"({"Recipe": 7})", std::nullopt},
        InfoCase{"Boolean", R"({"Recipe": true})", std::nullopt},
        InfoCase{"Null", R"({"Recipe": null})", std::nullopt},
        InfoCase{"Array", R"({"Recipe": ["Fine"]})", std::nullopt},
        InfoCase{"Object", R"({"Recipe": {"Name": "Fine"}})", std::nullopt},
        InfoCase{"OnlyTheTopLevelCounts",
                 R"({"Job": {"Recipe": "Inner"}, "List": [{"Recipe": 1}]})", std::nullopt},
        InfoCase{"NestedValuesBeforeItDoNotDisturb",
                 R"({"Job": {"Recipe": "Inner", "Deep": [[{}]]}, "Recipe": "Outer"})", "Outer"},
        InfoCase{"TheLastOfTwoWins", R"({"Recipe": "First", "Recipe": "Second"})", "Second"},
        InfoCase{"EscapesAreDecoded", R"({"Recipe": "Gr\u00fcn \"B\""})", "Gr\xc3\xbcn \"B\""},
        InfoCase{"ByteOrderMark", "\xef\xbb\xbf{\"Recipe\": \"Fine\"}", "Fine"}),
    [](const auto& p) { return std::string(p.param.name); });

struct TimeZoneCase {
    const char* name;
    // No value stands for a variable that is not set, which differs from one set to an empty text.
    std::optional<std::string> zone;
    friend void PrintTo(const TimeZoneCase& c, std::ostream* os) { *os << c.name; }
};

class FindRecipeEnvironment : public ::testing::TestWithParam<TimeZoneCase> {};

// Qt's threads read the environment while the window's run goes on, so a run must not write it:
// the C library does not guard a read against a concurrent write.
TEST_P(FindRecipeEnvironment, TheTimeZoneIsLeftAsItWas) {
    const testing::EnvironmentSetting setting("TZ", GetParam().zone);
    TempFolder temp;
    const std::string job = temp.mkdir("Demo board 01");
    write_zip(job + "/Demo board.pcbjc", {{"job.xml", "<job/>"},
                                          {"slices/0001.bin", std::string(4096, 'x')},
                                          {"pcbj.info", info_document("Fine pitch")}});
    RecordingPanel panel;
    // The second run starts from whatever the first one left, so a change that only shows later is
    // noticed too.
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(find_recipe(job, panel), "Fine pitch") << "run " << run;
        EXPECT_EQ(testing::EnvironmentSetting::current("TZ"), GetParam().zone) << "run " << run;
    }
    EXPECT_TRUE(panel.operations.empty());
}

// An unset variable, a fixed zone and one with daylight saving rules; each must read the same
// after the run.
INSTANTIATE_TEST_SUITE_P(
    TimeZones, FindRecipeEnvironment,
    ::testing::Values(TimeZoneCase{"Unset", std::nullopt}, TimeZoneCase{"Utc", "UTC0"},
                      TimeZoneCase{"WithDaylightSaving", "CET-1CEST,M3.5.0,M10.5.0/3"}),
    [](const auto& p) { return std::string(p.param.name); });

// A valid archive cut in half: its central directory is gone.
std::string truncated_archive(const TempFolder& temp) {
    // Built next to the job folder and not inside it, so that the search cannot come across the
    // whole archive.
    const std::string whole = temp / "whole.zip";
    // A zip archive keeps its central directory at the end, so cutting off the second half removes
    // it. The 2000 extra bytes belong to a second member after the info member.
    write_zip(whole, {{"pcbj.info", info_document("Fine")}, {"data.bin", std::string(2000, 'd')}});
    const std::string bytes = testing::read_file(whole);
    fs::remove(to_path(whole));
    // The bytes are already in memory, so the file could be removed before this.
    return bytes.substr(0, bytes.size() / 2);
}

struct BrokenCase {
    const char* name;
    std::vector<ZipMember> members; // the archive, unless raw is set
    // Optional, because an empty text is a case of its own: "EmptyFile" writes a file of no bytes,
    // while no value means that the members are zipped.
    std::optional<std::string> raw; // bytes written instead of an archive; "truncated" builds one
    std::string reason;             // what the message says after the archive's path
    // Set where the JSON library's own message follows in parentheses; the tests fix only how it
    // begins.
    bool reason_is_prefix = false;
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class FindRecipeBrokenArchive : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(FindRecipeBrokenArchive, FailsNamingTheArchiveAndLeavesThePanel) {
    const BrokenCase& c = GetParam();
    TempFolder temp;
    const std::string job = temp.mkdir("job");
    const std::string archive = job + "/job.pcbjc";
    // Tests whether raw is set and not whether it is empty, so the empty file goes to the other
    // branch.
    if (!c.raw)
        write_zip(archive, c.members);
    else
        temp.write("job/job.pcbjc", *c.raw == "truncated" ? truncated_archive(temp) : *c.raw);
    RecordingPanel panel;
    EXPECT_THROW_THAT(find_recipe(job, panel), std::runtime_error, [&](const auto& e) {
        // The archive's full path is part of the message, so that the user can tell which job is
        // affected.
        const std::string expected = "cannot read '" + archive + "': " + c.reason;
        const std::string message = e.what();
        if (c.reason_is_prefix) {
            EXPECT_EQ(message.substr(0, expected.size()), expected);
            // The reason opens a parenthesis before the library's text, and the message must close
            // it.
            EXPECT_EQ(message.back(), ')');
        } else {
            EXPECT_EQ(message, expected);
        }
    });
    // A broken archive is reported by the exception alone; the panel is left to the caller.
    EXPECT_TRUE(panel.operations.empty());
}

// The four members of "NoInfoMember" are near misses: another name, a subfolder, upper case and a
// longer name, so the member must match exactly. The bare end record has 4 bytes of signature and
// 18 zero bytes, 22 in all, and counts as a valid archive without members. "TrailingText" has a
// complete object first, so reading must go on to the end of the member. Valid JSON that is not an
// object gets a different message from text that is not JSON.
INSTANTIATE_TEST_SUITE_P(
    Archives, FindRecipeBrokenArchive,
    ::testing::Values(
        BrokenCase{"PlainText", {}, "Recipe: Fine pitch\n", "not a zip archive"},
        BrokenCase{"EmptyFile", {}, "", "not a zip archive"},
        BrokenCase{"Truncated", {}, "truncated", "not a zip archive"},
        BrokenCase{"NoInfoMember",
                   {{"info.json", info_document("Fine")},
                    {"sub/pcbj.info", info_document("Fine")},
                    {"PCBJ.INFO", info_document("Fine")},
                    {"pcbj.info.bak", info_document("Fine")}},
                   std::nullopt,
                   "no member 'pcbj.info'"},
        // libzip writes no file for an archive without members: this is its bare end record.
        BrokenCase{"NoMembers",
                   {},
                   std::string("PK\x05\x06") + std::string(18, '\0'),
                   "no member 'pcbj.info'"},
        BrokenCase{"NotJson",
                   {{"pcbj.info", "Recipe: Fine pitch"}},
                   std::nullopt,
                   "'pcbj.info' is not JSON ([json.exception.parse_error",
                   true},
        BrokenCase{"EmptyMember",
                   {{"pcbj.info", ""}},
                   std::nullopt,
                   "'pcbj.info' is not JSON ([json.exception.parse_error",
                   true},
        BrokenCase{"Unterminated",
                   {{"pcbj.info", R"({"Recipe": "Fine")"}},
                   std::nullopt,
                   "'pcbj.info' is not JSON ([json.exception.parse_error",
                   true},
        BrokenCase{"TrailingText",
                   {{"pcbj.info", R"({"Recipe": "Fine"} {})"}},
                   std::nullopt,
                   "'pcbj.info' is not JSON ([json.exception.parse_error",
                   true},
        BrokenCase{"TopLevelArray",
                   {{"pcbj.info", R"(["Recipe", "Fine"])"}},
                   std::nullopt,
                   "'pcbj.info' is not a JSON object"},
        BrokenCase{"TopLevelText",
                   {{"pcbj.info", R"("Fine")"}},
                   std::nullopt,
                   "'pcbj.info' is not a JSON object"},
        BrokenCase{"TopLevelNull",
                   {{"pcbj.info", "null"}},
                   std::nullopt,
                   "'pcbj.info' is not a JSON object"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FindRecipeBounds, TheInfoMemberIsReadUpTo64MiBAndNoFurther) {
    // 64 << 20 is 67108864 bytes. The limit applies to the unpacked member; the blanks used here
    // compress to far less in a packed archive.
    constexpr std::size_t limit = std::size_t{64} << 20;
    const std::string document = R"({"Recipe": "Big"})";
    for (const std::size_t size : {limit, limit + 1}) {
        SCOPED_TRACE(size);
        TempFolder temp;
        const std::string job = temp.mkdir("job");
        // JSON allows blanks after the document, so both sizes hold the same valid object and only
        // the length can make a difference.
        std::string padded = document + std::string(size - document.size(), ' ');
        write_zip(job + "/job.pcbjc", {{"pcbj.info", padded}});
        // Frees the 64 MiB of padding before find_recipe needs memory for its own copy; clear()
        // alone would keep the storage.
        padded.clear();
        padded.shrink_to_fit();
        RecordingPanel panel;
        // A member of exactly the limit is still read; one byte more is refused.
        if (size == limit) {
            EXPECT_EQ(find_recipe(job, panel), "Big");
            continue;
        }
        EXPECT_THROW_MSG(find_recipe(job, panel), std::runtime_error,
                         "cannot read '" + job + "/job.pcbjc': 'pcbj.info' is larger than 64 MiB");
    }
}

TEST(FindRecipeBounds, DeeplyNestedDocumentsAreReadWithoutBuildingThem) {
    TempFolder temp;
    const std::string job = temp.mkdir("job");
    // A million arrays inside each other take only 2000000 bytes, far below the size limit, but a
    // reader that calls itself for each level could run out of stack.
    constexpr std::size_t depth = 1'000'000;
    const std::string nested = std::string(depth, '[') + std::string(depth, ']');
    // The nested value comes before the recipe, so the reader has to get through all of it and
    // back to the top level.
    write_zip(job + "/job.pcbjc",
              {{"pcbj.info", R"({"Deep": )" + nested + R"(, "Recipe": "Fine"})"}});
    RecordingPanel panel;
    EXPECT_EQ(find_recipe(job, panel), "Fine");
}

TEST(FindRecipeHandledFailures, AFolderNamedLikeAnArchiveIsAccessDenied) {
    TempFolder temp;
    const std::string job = temp.mkdir("job");
    // The path makes "Demo board.pcbjc" a folder with a real info document inside, which must not
    // be read.
    temp.write("job/Demo board.pcbjc/pcbj.info", info_document("Fine"));
    RecordingPanel panel;
    // Puts a text on the panel first, to show that the message replaces it and is not added to it.
    panel.setPlainText("collecting logs . . . ");
    EXPECT_EQ(find_recipe(job, panel), std::nullopt);
    // The first operation is the test's own, the second is the one made by find_recipe.
    EXPECT_EQ(panel.operations,
              (std::vector<std::string>{"set: collecting logs . . . ", denied_text}));
    EXPECT_EQ(panel.text(), "No permision to open the log files");
}

#ifndef _WIN32
TEST(FindRecipeHandledFailures, AnArchiveThatIsNotThereGivesNoRecipeAndNoMessage) {
    TempFolder temp;
    const std::string job = temp.mkdir("job");
    // Listed, yet gone by the time it is opened: a link whose target does not exist.
    fs::create_symlink(to_path(temp / "gone.pcbjc"), to_path(job + "/Demo board.pcbjc"));
    RecordingPanel panel;
    // The listing names the link, but opening it follows it to nothing. A file that is gone is
    // passed over in silence, unlike one that may not be read.
    EXPECT_EQ(find_recipe(job, panel), std::nullopt);
    EXPECT_TRUE(panel.operations.empty());
}
#endif

struct ListingCase {
    const char* name;
    std::string job; // relative to the temp folder, or an absolute text
    std::errc code;
    // Relative to the temp folder, like job. It is set only where the whole message is checked as
    // well.
    std::string empty_folder; // when set, this folder (relative) is reported empty
    friend void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }
};

class FindRecipeListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(FindRecipeListing, FailuresReachTheCaller) {
    const ListingCase& c = GetParam();
    TempFolder temp;
    // These three entries are made for every case, and the case picks the one it needs through its
    // job path.
    temp.write("a file", "");
    temp.mkdir("empty recipe/Recipe");
    temp.write("file recipe/Recipe", "");
    // "Log file not found." is passed on as if it were a path. It is relative, so it is looked up
    // in the working directory, where no such folder may exist.
    const std::string job = c.job == "Log file not found." ? c.job : temp / c.job;
    RecordingPanel panel;
    EXPECT_THROW_THAT(find_recipe(job, panel), fs::filesystem_error, [&](const auto& e) {
        // Two error codes are equal only if their categories match too, so the exception must
        // carry a code of the generic category.
        EXPECT_EQ(e.code(), std::make_error_code(c.code)) << e.what();
        // Only the start is compared, because the failing path may be the job folder itself or the
        // Recipe folder inside it.
        EXPECT_EQ(to_utf8(e.path1()).substr(0, job.size()), job);
        if (!c.empty_folder.empty()) {
            EXPECT_EQ(std::string(e.what()), "cannot read the recipe from '" +
                                                 temp / c.empty_folder + "': the folder is empty");
        }
    });
    EXPECT_TRUE(panel.operations.empty());
}

// The failures come from two levels: the job folder that cannot be listed, and a Recipe entry that
// is a file or has nothing in it. An empty Recipe folder is an error, while an empty job folder
// simply gives no recipe.
INSTANTIATE_TEST_SUITE_P(
    Folders, FindRecipeListing,
    ::testing::Values(
        ListingCase{"MissingJobFolder", "missing", std::errc::no_such_file_or_directory, ""},
        ListingCase{"NotFoundText", "Log file not found.", std::errc::no_such_file_or_directory,
                    ""},
        ListingCase{"JobFolderIsAFile", "a file", std::errc::not_a_directory, ""},
        ListingCase{"RecipeFolderIsAFile", "file recipe", std::errc::not_a_directory, ""},
        ListingCase{"RecipeFolderIsEmpty", "empty recipe", std::errc::invalid_argument,
                    "empty recipe/Recipe"}),
    [](const auto& p) { return std::string(p.param.name); });

#ifdef __linux__
std::size_t open_descriptors() {
    // Going through the folder opens a descriptor too. It is counted each time, so it cancels out
    // when two counts are compared.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(FindRecipeResources, EveryPathClosesTheArchiveAndTheMember) {
    TempFolder temp;
    // In order: a recipe is found, the info member is absent, it is not JSON, and it is JSON but
    // not an object.
    const std::vector<std::vector<ZipMember>> archives = {
        {{"pcbj.info", info_document("Fine")}},
        {{"other", "x"}},
        {{"pcbj.info", "not json"}},
        {{"pcbj.info", "[]"}},
    };
    std::vector<std::string> jobs;
    for (std::size_t i = 0; i < archives.size(); ++i) {
        jobs.push_back(temp.mkdir("job " + std::to_string(i)));
        write_zip(jobs.back() + "/job.pcbjc", archives[i]);
    }
    jobs.push_back(temp.mkdir("denied"));
    // A folder in the archive's place, which takes the path that ends with a message on the panel.
    temp.mkdir("denied/job.pcbjc");
    jobs.push_back(temp.mkdir("not a zip"));
    temp.write("not a zip/job.pcbjc", "plain text");

    // Counted after all folders and archives are made, so that only the searches can change the
    // number.
    const std::size_t before = open_descriptors();
    RecordingPanel panel;
    // Three rounds over six jobs, so an archive left open on one path adds three descriptors.
    for (int round = 0; round < 3; ++round)
        for (const std::string& job : jobs) {
            // Several of the jobs must throw. What they throw is checked by other tests; here only
            // the descriptors matter.
            try {
                find_recipe(job, panel);
            } catch (const std::exception&) {
            }
        }
    EXPECT_EQ(open_descriptors(), before);
}
#endif

#ifndef _WIN32
// Tests run as root, who may read anything: the reading is done by a child process that has
// given up root first.
TEST(FindRecipeAccess, AnArchiveWithoutReadRightGivesNoRecipeAndTheMessage) {
    // Only root may switch to another user, so any other user skips the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to switch to an unprivileged user";
    TempFolder root;
    const std::string job = root.mkdir("Demo board 01");
    write_zip(job + "/Demo board.pcbjc", {{"pcbj.info", info_document("Fine pitch")}});
    // Root could read the file in spite of this, which is why the search needs another user.
    fs::permissions(to_path(job + "/Demo board.pcbjc"), fs::perms::none);
    // The other user must be able to enter the temp folder; otherwise the search would fail there,
    // before it reaches the archive.
    fs::permissions(to_path(root.path()), fs::perms::all);
    // The block runs in a child process, so the test itself stays root. The group is given up
    // first, as setgid is no longer allowed once root is gone. Exit code 3 means that the switch
    // failed, and 4 means a wrong recipe or panel text. _Exit ends the child without running
    // destructors, which leaves the cleaning up to the parent.
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                std::_Exit(3);
            RecordingPanel panel;
            const auto recipe = find_recipe(job, panel);
            std::_Exit(!recipe && panel.text() == "No permision to open the log files" ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

} // namespace
} // namespace logger
