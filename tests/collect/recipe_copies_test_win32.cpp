// Recipe folders as an operator's Windows PC may hold them: links inside, which Windows cannot
// copy as links without a privilege, and names that the Win32 path rules would change.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "collect/collection_run.h"
#include "support/job_fixture.h"
#include "support/links.h"
#include "support/folders_under.h"
#include "support/test_support.h"

namespace logger {
namespace {

using testing::folders_under;
using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;

RunResults run_over(const TempFolder& root) {
    RecordList log;
    RecordingPanel panel;
    return logic(folders_under(root), log, panel);
}

// The path of `name` in `folder` in the form that Windows takes as it is, closing dots and spaces
// included (the folder's own name has none).
std::wstring verbatim(const std::string& folder, const std::string& name) {
    std::wstring wide = L"\\\\?\\" + to_path(folder).wstring() + L"\\" + to_path(name).wstring();
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    return wide;
}

// Writes a file by its exact name, as a program that uses the verbatim form can.
void write_verbatim(const std::string& folder, const std::string& name,
                    const std::string& content) {
    const HANDLE file = CreateFileW(verbatim(folder, name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

std::optional<std::string> read_verbatim(const std::string& folder, const std::string& name) {
    const HANDLE file = CreateFileW(verbatim(folder, name).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    char buffer[256];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    CloseHandle(file);
    return std::string(buffer, read);
}

// A link inside a recipe folder ends nothing: every recipe is copied, the link is left out and
// named in the run's summary, and what it points at (outside the recipe) is never copied.
TEST(RecipeFolderWithALink, IsCopiedWithoutTheLinkWhichTheSummaryNames) {
    TempFolder root;
    testing::write_job(root, Job{.name = "Alpha", .recipe = "Standard"});
    testing::write_job(root, Job{.name = "Beta", .recipe = "Low temp"});
    root.write("secret/private.txt", "not a recipe");
    const std::string link = root / "PrintLogs/Alpha/Recipe/Standard/calibration";
    std::optional<testing::HostFolderLink> made;
    try {
        made.emplace(root / "secret", link);
    } catch (const testing::LinkNotMade& e) {
        GTEST_SKIP() << e.what();
    }

    const RunResults results = run_over(root);

    EXPECT_EQ(results.links_left_out, std::vector<std::string>{link});
    EXPECT_EQ(read_file(root / "output/recipes/Standard/Standard/layers.ini"),
              read_file(root / "PrintLogs/Alpha/Recipe/Standard/layers.ini"));
    EXPECT_TRUE(
        std::filesystem::exists(to_path(root / "output/recipes/Low temp/Low temp/layers.ini")));
    EXPECT_FALSE(testing::is_there(root / "output/recipes/Standard/Standard/calibration"));
    EXPECT_EQ(read_file(root / "secret/private.txt"), "not a recipe");
}

// Windows drops a closing dot or space from a name given in the usual form; the copy keeps the
// name as it is.
TEST(RecipeFolderWithNamesEndingInADotOrASpace, IsCopiedNameForName) {
    TempFolder root;
    testing::write_job(root, Job{.name = "Alpha", .recipe = "Standard"});
    const std::vector<std::string> names = {"notes.", "draft ", "v2.."};
    for (const std::string& name : names)
        write_verbatim(root / "PrintLogs/Alpha/Recipe/Standard", name, "kept as " + name);

    run_over(root);

    for (const std::string& name : names)
        EXPECT_EQ(read_verbatim(root / "output/recipes/Standard/Standard", name), "kept as " + name)
            << name;
}

} // namespace
} // namespace logger
