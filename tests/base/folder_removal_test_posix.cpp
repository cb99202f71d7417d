// remove_tree where the file system changes under it or tells it less: a folder swapped for a
// link between the listing and the removal, and listings that give no entry types (as some
// network and FUSE file systems do). The program takes over closedir() (the listing hook) and
// readdir() (to hide the entry types) for this.

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/folder_removal.h"
#include "base/output_folder.h"
#include "support/links.h"
#include "support/listing_hook.h"
#include "support/test_support.h"

namespace {
bool hide_entry_types = false;
// The path of an entry that another program removes right after a listing has read it.
std::string vanishing_entry;
} // namespace

// Every listing goes through this function; with hide_entry_types set it reports every entry's
// type as unknown, so that the removal has to look each one up. The vanishing entry goes as it
// is read, before the removal can look at it.
extern "C" struct dirent* readdir(DIR* dir) {
    using Readdir = struct dirent* (*)(DIR*);
    static const auto real = reinterpret_cast<Readdir>(dlsym(RTLD_NEXT, "readdir"));
    struct dirent* entry = real(dir);
    if (entry != nullptr && hide_entry_types)
        entry->d_type = DT_UNKNOWN;
    if (entry != nullptr && !vanishing_entry.empty() &&
        vanishing_entry.ends_with(std::string("/") + entry->d_name)) {
        std::filesystem::remove_all(vanishing_entry);
        vanishing_entry.clear();
    }
    return entry;
}

namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::expect_elsewhere_untouched;
using testing::lay_out_elsewhere;
using testing::LinkKind;
using testing::make_link;
using testing::read_file;
using testing::TempFolder;

// The entries of a folder in the order in which the system lists them, which is the order in
// which remove_tree takes them.
std::vector<std::string> in_listing_order(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

class RemoveTree : public ::testing::Test {
  protected:
    void TearDown() override {
        testing::clear_listing_hook();
        hide_entry_types = false;
        vanishing_entry.clear();
    }
};

TEST_F(RemoveTree, RemovesAFolderSwappedForALinkAfterTheListingAsALink) {
    TempFolder root;
    lay_out_elsewhere(root);
    root.write("tree/one/a.txt", "a");
    root.write("tree/two/b.txt", "b");
    // When the first folder has been listed, the second, listed as a folder already, becomes a
    // link to elsewhere.
    const std::vector<std::string> order = in_listing_order(root / "tree");
    ASSERT_EQ(order.size(), 2u);
    const std::string swapped = root / "tree/" + order[1];
    testing::after_listing(root / "tree/" + order[0], 1, [&] {
        fs::remove_all(to_path(swapped));
        make_link(LinkKind::folder_link, root / "elsewhere", swapped);
    });
    remove_tree(root / "tree");
    EXPECT_EQ(testing::listing_hook_state(), "ran");
    EXPECT_FALSE(testing::is_there(root / "tree"));
    expect_elsewhere_untouched(root);
}

TEST_F(RemoveTree, LooksUpEntriesOfUnknownTypeWithoutFollowingLinks) {
    TempFolder root;
    lay_out_elsewhere(root);
    root.write("tree/file.txt", "file");
    root.write("tree/folder/deeper/file.txt", "file");
    make_link(LinkKind::folder_link, root / "elsewhere", root / "tree/to a folder");
    make_link(LinkKind::folder_link, root / "elsewhere/sub", root / "tree/folder/to a sub-folder");
    make_link(LinkKind::file_link, root / "elsewhere/keep.txt", root / "tree/to a file");
    make_link(LinkKind::file_link, root / "nowhere", root / "tree/dangling");
    hide_entry_types = true;
    remove_tree(root / "tree");
    hide_entry_types = false;
    EXPECT_FALSE(testing::is_there(root / "tree"));
    expect_elsewhere_untouched(root);
}

// The output folder is emptied, not made anew: a descriptor that another program (a file
// manager) holds on it still names the folder the run writes into.
TEST_F(RemoveTree, TheOutputFolderStaysTheFolderThatOthersHoldOpen) {
    TempFolder root;
    root.write("output/statistics.csv", "previous");
    root.write("output/recipes/Old/layers.ini", "[old]");
    const int held = ::open((root / "output").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    create_output_folder(root / "output/");
    root.write("output/statistics.csv", "new");
    struct stat status {};
    ASSERT_EQ(::fstat(held, &status), 0);
    EXPECT_GT(status.st_nlink, 0u) << "the held folder was removed";
    const int file = ::openat(held, "statistics.csv", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(file, 0) << "the new file is not in the held folder";
    if (file >= 0)
        ::close(file);
    EXPECT_NE(::faccessat(held, "recipes", F_OK, 0), 0);
    ::close(held);
}

// Another program (a sync client, say) removes entries while the removal runs: what has gone
// is nothing left to remove.
TEST_F(RemoveTree, TakesAnEntryThatVanishesAfterTheListingAsRemoved) {
    for (const char* entry : {"tree/file.txt", "tree/folder"}) {
        TempFolder root;
        root.write("tree/file.txt", "file");
        root.write("tree/folder/deeper/file.txt", "file");
        root.write("tree/other.txt", "other");
        hide_entry_types = true;
        vanishing_entry = root / entry;
        EXPECT_NO_THROW(remove_tree(root / "tree")) << entry;
        hide_entry_types = false;
        EXPECT_TRUE(vanishing_entry.empty()) << entry << " was not listed";
        EXPECT_FALSE(testing::is_there(root / "tree")) << entry;
    }
}

} // namespace
} // namespace logger
