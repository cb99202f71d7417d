#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "collect/job_log_reading.h"
#include "support/case_name.h"
#include "support/expect_throw.h"
#include "support/test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "support/short_reads.h"
#endif

namespace logger {
namespace {

using testing::TempFolder;

TEST(ListFolder, AMissingFolderOrParentGivesNoValue) {
    TempFolder folder;
    EXPECT_EQ(list_folder(folder / "PrintLogs"), std::nullopt);
    EXPECT_EQ(list_folder(folder / "Vandrel/PrintLogs"), std::nullopt);
}

TEST(ListFolder, AFileInsteadOfAFolderFailsNamingThePath) {
    TempFolder folder;
    const std::string file = folder.write("PrintLogs", "not a folder");
    EXPECT_THROW_THAT(list_folder(file), std::filesystem::filesystem_error, [&](const auto& e) {
        EXPECT_FALSE(is_not_found(e.code())) << e.what();
        EXPECT_EQ(to_utf8(e.path1()), file);
    });
}

#ifndef _WIN32

// Bytes that differ from place to place, so that bytes read from the wrong offset show.
std::string varied_bytes(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(i % 251);
    return bytes;
}

// A file system that reads short at an offset (a network or FUSE one may): read_at reads on from
// where each read ended, and gives the bytes of the file as they are, up to its end.
TEST(InputFileReadAt, GivesTheFilesBytesAlsoWhenEveryReadIsShort) {
    TempFolder folder;
    const std::string content = varied_bytes(5000);
    InputFile file(folder.write("bytes.bin", content));
    const testing::ShortReads short_reads(7);
    for (const auto& [offset, size] : {std::pair<std::size_t, std::size_t>{0, 5000},
                                       {1234, 100},
                                       {4990, 10},
                                       {4990, 100}, // past the end: what there is
                                       {4999, 1},
                                       {5000, 10}}) {
        EXPECT_EQ(file.read_at(offset, size), content.substr(offset, size))
            << size << " bytes at " << offset;
    }
    EXPECT_GT(short_reads.cut_short(), 0u);
}

#endif

#ifdef _WIN32

// File names as the operators' PCs hold them: UTF-16 on disk, UTF-8 in the system.
struct NameCase {
    const char* name;
    const char* filename;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

// The wide form by the system's own conversion, independent of to_path.
std::wstring widen(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), size);
    return wide;
}

// Creates a file through the wide API, as another program on the PC would.
void create_wide(const std::string& path, const std::string& content) {
    const HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE)
        << "cannot create " << path << ", error " << GetLastError();
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(ok && written == content.size()) << "cannot write " << path;
}

class NonAsciiName : public ::testing::TestWithParam<NameCase> {};

TEST_P(NonAsciiName, IsListedAndReadUnderItsUtf8Name) {
    TempFolder folder;
    const std::string filename = GetParam().filename;
    ASSERT_NO_FATAL_FAILURE(
        create_wide(folder / filename, "Recipe:\tFine pitch\r\nTray Temp:\t45\r\n"));

    const std::optional<std::vector<std::string>> names = list_folder(folder.path());
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, std::vector<std::string>{filename});

    EXPECT_EQ(read_job_log(folder.path(), filename).text(),
              "Recipe:\tFine pitch\nTray Temp:\t45\n");
}

TEST_P(NonAsciiName, AFileWrittenUnderItsUtf8NameHasTheWideName) {
    TempFolder folder;
    const std::string filename = GetParam().filename;
    folder.write(filename, "x");
    EXPECT_NE(GetFileAttributesW(widen(folder / filename).c_str()), INVALID_FILE_ATTRIBUTES);
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiName,
                         ::testing::Values(NameCase{"GermanLetters", "Größe 2023.log"},
                                           NameCase{"OutsideTheAnsiCodePage", "Ωmega 試験.log"},
                                           NameCase{"BeyondTheBasicPlane",
                                                    "Board \xF0\x9F\x99\x82.log"}),
                         testing::CaseName());

#endif

} // namespace
} // namespace logger
