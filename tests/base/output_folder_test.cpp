/*
 * Tests how the output folder is emptied and how a new output takes the place of the previous one.
 * A run calls begin_output, writes into the folder it returns, then ends with put_output_in_place
 * or discard_output. begin_output also completes or clears what an interrupted run left, depending
 * on which working folder it finds. The create_output_folder tests check that a file or link in
 * the folder's own place is refused, and that links inside it go without their targets being
 * touched. Cases that need a link are skipped where it cannot be made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "base/file_system.h"
#include "base/output_folder.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/links.h"
#include "support/test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::expect_elsewhere_untouched;
using testing::lay_out_elsewhere;
using testing::LinkKind;
using testing::read_file;
using testing::TempFolder;

// A run's new output beside the previous one, put in place once whole; what a run that was
// ended (killed, the power cut) left at each step, and what the next run makes of it.
struct EndedRunCase {
    const char* name;
    std::map<std::string, std::string> left; // files in the output folder, as the run left them
    std::map<std::string, std::string> then; // the output once the next run has begun
    // Found by GoogleTest through argument-dependent lookup, so a failure shows the case's name
    // and not the bytes of two maps.
    friend void PrintTo(const EndedRunCase& c, std::ostream* os) { *os << c.name; }
};

class BeginOutput : public ::testing::TestWithParam<EndedRunCase> {};

TEST_P(BeginOutput, FinishesOrClearsWhatAnEndedRunLeftAndGivesAnEmptyFolderToWriteIn) {
    TempFolder root;
    root.mkdir("output");
    for (const auto& [file, content] : GetParam().left)
        root.write("output/" + file, content);
    // The closing slash handed in must not show up as a doubled separator in the returned path.
    EXPECT_EQ(begin_output(root / "output/"), root / "output/.output-being-written");
    // The tree maps files to contents, so the new, still empty working folder adds nothing to it
    // and the expected maps need not mention it.
    EXPECT_EQ(testing::tree(root / "output"), GetParam().then);
    // In EndedWhileWriting this is the folder that held the half-written file; the next run must
    // not inherit it.
    EXPECT_EQ(list_folder(root / "output/.output-being-written"), std::vector<std::string>{});
}

// The two outputs share statistics.csv with different content and otherwise differ in their files,
// so a mixture of both, or a leftover of the old one, shows up in a comparison.
const std::map<std::string, std::string> previous_output = {
    {"statistics.csv", "previous"}, {"recipes/Old/Old/layers.ini", "previous"}};
const std::map<std::string, std::string> new_output = {
    {"statistics.csv", "new"}, {"statistics.xlsx", "new"}, {"recipes/New/New/layers.ini", "new"}};

// The name of the working folder tells what the files beside it are worth. Beside
// .output-being-written they are the good output and the half-written one is dropped. Beside
// .output-written they are the previous output, whole or partly removed, and must give way. Beside
// .output-moving-in they are already new and must be kept: statistics.csv stays, the workbook and
// the recipe join it, and the result is the three files of new_output. Treating the last two
// states alike would either lose moved files or keep old ones.
INSTANTIATE_TEST_SUITE_P(
    Steps, BeginOutput,
    ::testing::Values(EndedRunCase{"NoneLeft", previous_output, previous_output},
                      EndedRunCase{"EndedWhileWriting",
                                   {{"statistics.csv", "previous"},
                                    {"recipes/Old/Old/layers.ini", "previous"},
                                    {".output-being-written/statistics.csv", "half"}},
                                   previous_output},
                      EndedRunCase{"EndedOnceTheNewOutputWasWhole",
                                   {{"statistics.csv", "previous"},
                                    {"recipes/Old/Old/layers.ini", "previous"},
                                    {".output-written/statistics.csv", "new"},
                                    {".output-written/statistics.xlsx", "new"},
                                    {".output-written/recipes/New/New/layers.ini", "new"}},
                                   new_output},
                      EndedRunCase{"EndedWhileThePreviousOutputWasRemoved",
                                   {{"recipes/Old/Old/layers.ini", "previous"},
                                    {".output-written/statistics.csv", "new"},
                                    {".output-written/statistics.xlsx", "new"},
                                    {".output-written/recipes/New/New/layers.ini", "new"}},
                                   new_output},
                      EndedRunCase{"EndedWhileTheNewOutputMovedIn",
                                   {{"statistics.csv", "new"},
                                    {".output-moving-in/statistics.xlsx", "new"},
                                    {".output-moving-in/recipes/New/New/layers.ini", "new"}},
                                   new_output}),
    testing::CaseName());

TEST(PutOutputInPlace, ReplacesThePreviousOutputByTheNewOneWhole) {
    TempFolder root;
    for (const auto& [file, content] : previous_output)
        root.write("output/" + file, content);
    // Has to come before the new files are written, because it clears whatever the working folder
    // holds.
    const std::string being_written = begin_output(root / "output");
    for (const auto& [file, content] : new_output)
        root.write("output/.output-being-written/" + file, content);
    EXPECT_EQ(being_written, root / "output/.output-being-written");
    put_output_in_place(root / "output");
    EXPECT_EQ(testing::tree(root / "output"), new_output);
    // The tree compares files, so an empty folder left behind would go unnoticed there. Listing
    // the top level also shows that no working folder remains.
    std::vector<std::string> names = list_folder(root / "output").value();
    // Sorted because the test does not rely on the order in which a folder is listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"recipes", "statistics.csv", "statistics.xlsx"}));
}

TEST(DiscardOutput, DropsTheNewOutputAndLeavesThePreviousOne) {
    TempFolder root;
    for (const auto& [file, content] : previous_output)
        root.write("output/" + file, content);
    begin_output(root / "output");
    root.write("output/.output-being-written/statistics.csv", "half");
    // Takes the output folder itself, as put_output_in_place does, and not the path begin_output
    // returned.
    discard_output(root / "output");
    EXPECT_EQ(testing::tree(root / "output"), previous_output);
    // The two entries are statistics.csv and recipes; a working folder left behind would be a
    // third.
    EXPECT_EQ(list_folder(root / "output").value().size(), 2u);
}

TEST(CreateOutputFolder, CreatesAMissingFolder) {
    TempFolder root;
    create_output_folder(root / "output/");
    EXPECT_EQ(list_folder(root / "output"), std::vector<std::string>{});
}

TEST(CreateOutputFolder, EmptiesAFolderLeftByAnEarlierRun) {
    TempFolder root;
    root.write("output/statistics.csv", "old");
    root.write("output/recipes/Fine pitch/Fine pitch/layers.ini", "old");
    // A file no run has written goes as well: the folder is emptied whatever its files are called.
    root.write("output/my notes.txt", "the user's own");
    create_output_folder(root / "output/");
    EXPECT_EQ(list_folder(root / "output"), std::vector<std::string>{});
}

// What lies at the output folder's own path in place of a real folder.
enum class AtTheFolder { file, folder_link, junction };

struct RefusalCase {
    const char* name;
    AtTheFolder what;
    // How the output folder's path is spelled after ".../output".
    std::string spelling;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class CreateOutputFolderRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CreateOutputFolderRefuses, AndLeavesWhatIsThere) {
    const RefusalCase& c = GetParam();
    TempFolder root;
    lay_out_elsewhere(root);
    // Declared outside the try block so that the link object lives until the checks at the end of
    // the test; the other two cases leave it empty.
    std::optional<testing::HostFolderLink> folder_link;
    try {
        switch (c.what) {
        case AtTheFolder::file:
            root.write("output", "a file");
            break;
        case AtTheFolder::folder_link:
            folder_link.emplace(root / "elsewhere", root / "output");
            break;
        case AtTheFolder::junction:
            testing::make_link(LinkKind::junction, root / "elsewhere", root / "output");
            break;
        }
    } catch (const testing::LinkNotMade& e) {
        // Whether a link can be made depends on the system and the rights of the user, so failing
        // to make one skips the case and does not count as an error.
        GTEST_SKIP() << e.what();
    }
    // The slash operator binds tighter than plus, so the spelling is appended as plain text to the
    // finished path. A "//" therefore reaches create_output_folder, and is expected in the
    // message, exactly as written.
    EXPECT_THROW_THAT(create_output_folder(root / "output" + c.spelling), fs::filesystem_error,
                      [&](const auto& e) {
                          // Comparing with std::errc goes through the portable error condition, so
                          // the same check holds for the different native codes of each platform.
                          EXPECT_EQ(e.code(), std::errc::not_a_directory) << e.what();
                          EXPECT_EQ(std::string(e.what()), "cannot empty the output folder '" +
                                                               root / "output" + c.spelling +
                                                               "': Not a directory");
                      });
    // Emptying through the link would have removed the files of the folder it points to.
    expect_elsewhere_untouched(root);
    // The refusal must also leave the obstacle itself: the file with its content, or the link
    // still being a link.
    if (c.what == AtTheFolder::file)
        EXPECT_EQ(read_file(root / "output"), "a file");
    else
        EXPECT_TRUE(testing::is_link(root / "output"));
}

// The closing separators matter because a path such as "output/" can make the system look through
// a link to its target, which is a real folder. Testing just the bare name would miss a link
// hidden that way.
INSTANTIATE_TEST_SUITE_P(
    Targets, CreateOutputFolderRefuses,
    ::testing::Values(RefusalCase{"AFileNamedLikeTheFolder", AtTheFolder::file, ""},
                      RefusalCase{"ALinkToAnotherFolder", AtTheFolder::folder_link, ""},
                      RefusalCase{"ALinkWithAClosingSlash", AtTheFolder::folder_link, "/"},
                      RefusalCase{"ALinkWithDoubledSlashes", AtTheFolder::folder_link, "//"},
                      RefusalCase{"AJunction", AtTheFolder::junction, ""},
                      RefusalCase{"AJunctionWithAClosingSlash", AtTheFolder::junction, "/"}),
    testing::CaseName());

#ifdef _WIN32
// On Windows "\\" separates as "/" does.
INSTANTIATE_TEST_SUITE_P(
    Backslashes, CreateOutputFolderRefuses,
    ::testing::Values(RefusalCase{"ALinkWithAClosingBackslash", AtTheFolder::folder_link, "\\"},
                      RefusalCase{"ALinkWithMixedSeparators", AtTheFolder::folder_link, "\\/"},
                      RefusalCase{"AJunctionWithAClosingBackslash", AtTheFolder::junction, "\\"}),
    testing::CaseName());
#endif

struct InsideCase {
    const char* name;
    LinkKind kind;
    // Where the link lies, under the output folder.
    std::string link;
    // Appended to the output folder's path in the call, as in RefusalCase; the link itself is made
    // under the plain path.
    std::string spelling;
    friend void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }
};

class CreateOutputFolderWithALinkInside : public ::testing::TestWithParam<InsideCase> {};

TEST_P(CreateOutputFolderWithALinkInside, RemovesTheLinkAndLeavesItsTarget) {
    const InsideCase& c = GetParam();
    TempFolder root;
    lay_out_elsewhere(root);
    root.write("output/statistics.csv", "old");
    // Gives the links that lie deeper an existing parent folder, and makes the emptying go down
    // through real folders to reach them.
    root.mkdir("output/recipes/Fine");
    // A file link needs a file as its target; folder links and junctions point at the whole
    // folder.
    const std::string target =
        c.kind == LinkKind::file_link ? root / "elsewhere/keep.txt" : root / "elsewhere";
    try {
        testing::make_link(c.kind, target, root / "output/" + c.link);
    } catch (const testing::LinkNotMade& e) {
        GTEST_SKIP() << e.what();
    }
    create_output_folder(root / "output" + c.spelling);
    // The link has to be gone as an entry of its own, while the next check shows that nothing
    // behind it was removed.
    EXPECT_EQ(list_folder(root / "output"), std::vector<std::string>{});
    expect_elsewhere_untouched(root);
}

INSTANTIATE_TEST_SUITE_P(
    Links, CreateOutputFolderWithALinkInside,
    ::testing::Values(InsideCase{"ToAFolder", LinkKind::folder_link, "link", "/"},
                      InsideCase{"ToAFolderDeeper", LinkKind::folder_link, "recipes/Fine/link",
                                 "//"},
                      InsideCase{"ToAFile", LinkKind::file_link, "link.txt", "/"},
                      InsideCase{"ToAFileDeeper", LinkKind::file_link, "recipes/link.txt", ""},
                      InsideCase{"AJunction", LinkKind::junction, "recipes/Fine/link", "/"}),
    testing::CaseName());

// A copied recipe keeps the read-only attribute of its source; on Windows that alone keeps a
// file from being removed.
TEST(CreateOutputFolder, EmptiesReadOnlyFiles) {
    TempFolder root;
    const std::string file = root.write("output/recipes/Fine/Fine/layers.ini", "[layers]");
    // Taking every permission away and giving back the owner's read bit leaves the file with no
    // write bit at all, whatever it was created with.
    fs::permissions(to_path(file), fs::perms::all, fs::perm_options::remove);
    fs::permissions(to_path(file), fs::perms::owner_read, fs::perm_options::add);
    create_output_folder(root / "output/");
    EXPECT_EQ(list_folder(root / "output"), std::vector<std::string>{});
}

#ifdef _WIN32
TEST(CreateOutputFolder, AFileHeldOpenByAnotherProgramEndsItBeforeAnythingIsRemoved) {
    TempFolder root;
    // Its name sorts before statistics.csv, so emptying in name order would remove it before
    // meeting the held file. That it survives shows the held file is noticed first.
    const std::string first = root.write("output/a first file.txt", "first");
    const std::string held = root.write("output/statistics.csv", "held");
    // A program holds the file open and shares it with nobody.
    const HANDLE handle = CreateFileW(to_path(held).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE and not with null. Without a held file
    // the rest of the test would prove nothing, so it stops here.
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_THROW_THAT(
        create_output_folder(root / "output/"), fs::filesystem_error, [&](const auto& e) {
            // The native Windows code is kept in the exception, while the message carries wording
            // meant for the user.
            EXPECT_EQ(e.code().value(), ERROR_SHARING_VIOLATION) << e.what();
            EXPECT_EQ(std::string(e.what()),
                      "cannot write '" + held +
                          "': File already open, please close the file and try again");
        });
    // Must come before the file is read back: with a share mode of 0 the open handle would also
    // shut out this test's own read.
    CloseHandle(handle);
    EXPECT_EQ(read_file(held), "held");
    EXPECT_EQ(read_file(first), "first");
}
#endif

#ifdef _WIN32
// A workbook of the previous output open in a spreadsheet program: the new output, whole, does
// not take its place; the file is named, the previous output stays and the new one goes.
TEST(PutOutputInPlace, AFileOfThePreviousOutputHeldOpenLeavesThePreviousOutput) {
    TempFolder root;
    for (const auto& [file, content] : previous_output)
        root.write("output/" + file, content);
    // The new output is written in full before the file is held, so the refusal can come from
    // nothing but the last step, putting it in place.
    begin_output(root / "output");
    for (const auto& [file, content] : new_output)
        root.write("output/.output-being-written/" + file, content);
    const std::string held = root / "output/statistics.csv";
    const HANDLE handle = CreateFileW(to_path(held).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    EXPECT_THROW_MSG(put_output_in_place(root / "output"), fs::filesystem_error,
                     "cannot write '" + held +
                         "': File already open, please close the file and try again");
    // Released first because comparing the tree reads the content of the held file too.
    CloseHandle(handle);
    EXPECT_EQ(testing::tree(root / "output"), previous_output);
    // Just statistics.csv and recipes remain, so no working folder is left for a later run to
    // find.
    EXPECT_EQ(list_folder(root / "output").value().size(), 2u);
}
#endif

// One level is created at most: the missing parent is an error, and the root must stay empty
// afterwards.
TEST(CreateOutputFolder, AMissingParentFailsAndCreatesNothing) {
    TempFolder root;
    EXPECT_THROW(create_output_folder(root / "no parent/output"), fs::filesystem_error);
    EXPECT_EQ(list_folder(root.path()), std::vector<std::string>{});
}

} // namespace
} // namespace logger
