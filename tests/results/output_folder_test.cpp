/*
 * Runs create_output_folder against real temporary folders and looks at what is left on disk. A
 * missing or already filled target must end as an empty folder. A target that is a file or a link,
 * or whose parent is missing, must raise filesystem_error and leave the disk as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "results/output_folder.h"
#include "sources/file_system.h"
#include "support/test_support.h"

namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempFolder;

TEST(CreateOutputFolder, CreatesAMissingFolder) {
    TempFolder root;
    create_output_folder(root / "output/");
    EXPECT_EQ(list_folder(root / "output"), std::vector<std::string>{});
}

TEST(CreateOutputFolder, EmptiesAFolderLeftByAnEarlierRun) {
    TempFolder root;
    root.write("output/statistics.csv", "old");
    root.write("output/recipes/Fine pitch/Fine pitch/layers.ini", "old");
    // Everything in the folder goes, not only what a run writes there.
    root.write("output/my notes.txt", "the user's own");
    create_output_folder(root / "output/");
    EXPECT_EQ(list_folder(root / "output"), std::vector<std::string>{});
}

struct RefusalCase {
    const char* name;
    // A plain function pointer, so the layouts can capture nothing and receive the folder as their
    // argument.
    void (*lay_out)(const TempFolder&);
    std::errc error;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class CreateOutputFolderRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CreateOutputFolderRefuses, AndLeavesWhatIsThere) {
    TempFolder root;
    try {
        // Only the layout may lead to a skip; the call under test has its own try block, so its
        // errors are never mistaken for a missing privilege.
        GetParam().lay_out(root);
    } catch (const fs::filesystem_error& e) {
        // Windows gives symbolic links to privileged users only.
        GTEST_SKIP() << e.what();
    }
    // In the link case this file lies behind the link, so emptying the folder through the link
    // would delete it.
    root.write("elsewhere/keep.txt", "keep");
    try {
        create_output_folder(root / "output");
        FAIL() << "no failure";
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), GetParam().error) << e.what();
    }
    EXPECT_EQ(read_file(root / "elsewhere/keep.txt"), "keep");
    // symlink_status looks at the link itself instead of following it.
    EXPECT_TRUE(fs::exists(fs::symlink_status(to_path(root / "output"))));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CreateOutputFolderRefuses,
    ::testing::Values(RefusalCase{"AFileNamedLikeTheFolder",
                                  [](const TempFolder& root) { root.write("output", "a file"); },
                                  std::errc::not_a_directory},
                      RefusalCase{"ALinkToAnotherFolder",
                                  [](const TempFolder& root) {
                                      root.mkdir("elsewhere");
                                      fs::create_directory_symlink(to_path(root / "elsewhere"),
                                                                   to_path(root / "output"));
                                  },
                                  std::errc::not_a_directory}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CreateOutputFolder, AMissingParentFailsAndCreatesNothing) {
    TempFolder root;
    EXPECT_THROW(create_output_folder(root / "no parent/output"), fs::filesystem_error);
    // The missing parent must not be created on the way either.
    EXPECT_EQ(list_folder(root.path()), std::vector<std::string>{});
}

} // namespace
} // namespace logger
