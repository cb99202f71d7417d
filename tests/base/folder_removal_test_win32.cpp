// Removal on Windows. Where Wine behaves as Windows does (holds, sharing, many entries), the
// system's own calls are used. Where it does not (it has no POSIX deletion, no junctions that
// it opens as themselves, no pending deletion that refuses an open), the calls are scripted to
// answer as a Windows version or file system would, and each case shows what the operator then
// gets.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/file_system.h"
#include "base/folder_removal.h"
#include "base/folder_removal_win32.h"
#include "base/kept_texts.h"
#include "support/case_name.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace logger {
namespace {

using testing::read_file;
using testing::TempFolder;

std::wstring last_name(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L"/\\");
    return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

// The system's calls, answering for some entries (by name) as another system would.
class ScriptedCalls : public RemovalCalls {
  public:
    // Links: an entry of this name is a junction to the target (a whole path). Opened as itself,
    // it is the real entry with the reparse point's attribute; opened otherwise, the target.
    std::map<std::wstring, std::string> links;
    // Answers given to the first opens of an entry of this name, one per open, before the real
    // open; the last is given again for ever when it ends with `forever`.
    std::map<std::wstring, std::vector<NTSTATUS>> open_answers;
    // The same for the deletions (dispositions) of an entry of this name.
    std::map<std::wstring, std::vector<NTSTATUS>> deletion_answers;
    // Folders whose first listing finds nothing at all, as some file systems answer for an empty
    // folder.
    std::set<std::wstring> listed_as_no_such_file;
    // Deletion as Windows 10 from version 1809 on gives it on NTFS: the name goes at once.
    bool posix_deletion = false;
    // Otherwise, the answer to a POSIX deletion, when not the system's own.
    NTSTATUS without_posix_deletion = 0;
    std::chrono::milliseconds paused{0};

    NTSTATUS open(const OpenRequest& request, HANDLE& opened) override {
        const std::wstring name = last_name(request.name);
        if (const NTSTATUS answer = next(open_answers, name); answer != 0)
            return answer;
        const auto link = links.find(name);
        if (link != links.end() && (request.options & FILE_OPEN_REPARSE_POINT) == 0) {
            const std::wstring target = to_path(link->second).wstring();
            OpenRequest followed = request;
            followed.parent = nullptr;
            followed.name = target;
            const NTSTATUS status = RemovalCalls::open(followed, opened);
            return remember(status, opened, last_name(target));
        }
        const NTSTATUS status = RemovalCalls::open(request, opened);
        remember(status, opened, name);
        if (NT_SUCCESS(status) && link != links.end())
            link_handles_.insert(opened);
        return status;
    }

    NTSTATUS attributes(HANDLE entry, DWORD& attributes) override {
        const NTSTATUS status = RemovalCalls::attributes(entry, attributes);
        if (link_handles_.contains(entry))
            attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        return status;
    }

    NTSTATUS list(HANDLE folder, bool restart, void* buffer, ULONG size) override {
        if (restart && listed_as_no_such_file.contains(names_[folder]))
            return status_no_such_file;
        const NTSTATUS status = RemovalCalls::list(folder, restart, buffer, size);
        if (!NT_SUCCESS(status))
            return status;
        for (char* at = static_cast<char*>(buffer);;) {
            auto* info = reinterpret_cast<FILE_ID_BOTH_DIR_INFO*>(at);
            if (links.contains(std::wstring(info->FileName, info->FileNameLength / 2)))
                info->FileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
            if (info->NextEntryOffset == 0)
                return status;
            at += info->NextEntryOffset;
        }
    }

    NTSTATUS set_information(HANDLE entry, const void* information, ULONG size,
                             ULONG kind) override {
        const bool deletion =
            kind == file_disposition_information || kind == file_disposition_information_ex;
        if (deletion)
            if (const NTSTATUS answer = next(deletion_answers, names_[entry]); answer != 0)
                return answer;
        if (kind == file_disposition_information_ex && without_posix_deletion != 0)
            return without_posix_deletion;
        if (kind != file_disposition_information_ex || !posix_deletion)
            return RemovalCalls::set_information(entry, information, size, kind);
        // POSIX deletion refuses a read-only entry unless told to ignore the attribute.
        const ULONG flags = *static_cast<const ULONG*>(information);
        DWORD attributes = 0;
        RemovalCalls::attributes(entry, attributes);
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            if ((flags & disposition_ignore_read_only) == 0)
                return status_cannot_delete;
            FILE_BASIC_INFO basic{};
            basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
            RemovalCalls::set_information(entry, &basic, sizeof basic, file_basic_information);
        }
        const BOOLEAN mark = TRUE;
        return RemovalCalls::set_information(entry, &mark, sizeof mark,
                                             file_disposition_information);
    }

    // A closed handle's number may come again for another entry.
    void close(HANDLE entry) override {
        names_.erase(entry);
        link_handles_.erase(entry);
        RemovalCalls::close(entry);
    }

    void pause(std::chrono::milliseconds duration) override { paused += duration; }

    static constexpr NTSTATUS forever = 1; // a marker, never an answer itself

  private:
    NTSTATUS next(std::map<std::wstring, std::vector<NTSTATUS>>& answers,
                  const std::wstring& name) {
        const auto found = answers.find(name);
        if (found == answers.end() || found->second.empty())
            return 0;
        std::vector<NTSTATUS>& queue = found->second;
        const NTSTATUS answer = queue.front();
        if (queue.size() == 2 && queue.back() == forever)
            return answer;
        queue.erase(queue.begin());
        return answer;
    }

    NTSTATUS remember(NTSTATUS status, HANDLE opened, const std::wstring& name) {
        if (NT_SUCCESS(status))
            names_[opened] = name;
        return status;
    }

    std::map<HANDLE, std::wstring> names_;
    std::set<HANDLE> link_handles_;
};

// An output as a run leaves it, and a folder elsewhere that a link may point at.
void lay_out_output(const TempFolder& root) {
    root.write("output/statistics.csv", "File Name\r\n");
    root.write("output/statistics.xlsx", "PK");
    root.write("output/recipes/Standard/Standard/layers.ini", "[layers]");
    root.mkdir("output/recipes/Empty");
    root.write("elsewhere/keep.txt", "not the output's");
}

std::vector<std::string> entries_of(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(to_path(folder)))
        names.push_back(to_utf8(entry.path().filename()));
    return names;
}

std::string failure_of(ScriptedCalls& calls, const std::string& path, bool keep_root) {
    try {
        remove_through(calls, path, keep_root);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

struct ScriptCase {
    const char* name;
    void (*script)(ScriptedCalls&, const TempFolder&);
    // The removal's failure ({root} for the temp folder), followed by the reason the system gives
    // for the error `reason`, if any; empty: the output is emptied.
    std::string failure = {};
    DWORD reason = ERROR_SUCCESS;
    friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }
};

class ScriptedRemoval : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptedRemoval, EmptiesTheOutputAndNeverWhatALinkPointsAt) {
    const ScriptCase& c = GetParam();
    TempFolder root;
    lay_out_output(root);
    ScriptedCalls calls;
    c.script(calls, root);
    const std::string failure = failure_of(calls, root / "output", true);
    EXPECT_EQ(failure, testing::at_root(c.failure, root) +
                           (c.reason == ERROR_SUCCESS ? ""
                                                      : error_reason({static_cast<int>(c.reason),
                                                                      std::system_category()})));
    if (c.failure.empty()) {
        // The scripted leftovers of a pending deletion aside, nothing is left.
        for (const std::string& name : entries_of(root / "output"))
            EXPECT_TRUE(name == "pending.txt") << name << " left";
    }
    EXPECT_EQ(read_file(root / "elsewhere/keep.txt"), "not the output's");
    EXPECT_LE(calls.paused, std::chrono::milliseconds(2000));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScriptedRemoval,
    ::testing::Values(
        // A junction inside the output is removed as itself: its target keeps what it holds.
        ScriptCase{"AJunctionInside",
                   [](ScriptedCalls& calls, const TempFolder& root) {
                       root.mkdir("output/recipes/Standard/Calibration");
                       calls.links[L"Calibration"] = root / "elsewhere";
                   }},
        // The output folder itself a junction: refused, its target left alone.
        ScriptCase{"TheOutputFolderAJunction",
                   [](ScriptedCalls& calls, const TempFolder& root) {
                       calls.links[L"output"] = root / "elsewhere";
                   },
                   "cannot remove '{root}/output': ", ERROR_DIRECTORY},
        // Where deletion has POSIX semantics, a read-only file goes like any other.
        ScriptCase{"AReadOnlyFileWithPosixDeletion",
                   [](ScriptedCalls& calls, const TempFolder& root) {
                       calls.posix_deletion = true;
                       SetFileAttributesW(to_path(root / "output/statistics.csv").c_str(),
                                          FILE_ATTRIBUTE_READONLY);
                   }},
        // Windows before 10 version 1809 knows no POSIX deletion; FAT drives and network shares
        // do not support it: entries are deleted the older way.
        ScriptCase{"WindowsBefore1809",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.without_posix_deletion = status_invalid_info_class;
                   }},
        ScriptCase{"AFileSystemWithoutPosixDeletion",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.without_posix_deletion = status_not_supported;
                   }},
        // A scanner that still holds a folder's last entry for a moment.
        ScriptCase{"AFolderNotEmptyForAMoment",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.deletion_answers[L"Standard"] = {status_directory_not_empty,
                                                              status_directory_not_empty};
                   }},
        ScriptCase{"AFolderNotEmptyForAMomentWithPosixDeletion",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.posix_deletion = true;
                       calls.deletion_answers[L"Standard"] = {status_directory_not_empty,
                                                              status_directory_not_empty};
                   }},
        // A scanner that opened a file without sharing deletion, for a moment.
        ScriptCase{"AccessDeniedForAMomentOnOpening",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.open_answers[L"statistics.xlsx"] = {status_access_denied,
                                                                 status_access_denied};
                   }},
        ScriptCase{"AccessDeniedForAMomentOnDeleting",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.deletion_answers[L"layers.ini"] = {status_access_denied,
                                                                status_access_denied};
                   }},
        // An entry whose deletion is pending counts as gone, at once.
        ScriptCase{"AnEntryWhoseDeletionIsPending",
                   [](ScriptedCalls& calls, const TempFolder& root) {
                       root.write("output/pending.txt", "being deleted by another program");
                       calls.open_answers[L"pending.txt"] = {status_delete_pending,
                                                             ScriptedCalls::forever};
                   }},
        // Some file systems list an empty folder as no file at all.
        ScriptCase{"AnEmptyFolderListedAsNoSuchFile",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.listed_as_no_such_file.insert(L"Empty");
                   }},
        // A folder that another program works in (a console window's current folder).
        ScriptCase{
            "AFolderHeldAsACurrentFolder",
            [](ScriptedCalls& calls, const TempFolder&) {
                calls.open_answers[L"Empty"] = {status_sharing_violation, ScriptedCalls::forever};
            },
            "cannot remove '{root}/output/recipes/Empty': Folder open in another program "
            "(a console window or another program is working in it), please close it and "
            "try again"},
        // Access denied that lasts: named, after the wait.
        ScriptCase{"AccessDeniedThatLasts",
                   [](ScriptedCalls& calls, const TempFolder&) {
                       calls.open_answers[L"statistics.xlsx"] = {status_access_denied,
                                                                 ScriptedCalls::forever};
                   },
                   "cannot remove '{root}/output/statistics.xlsx': ", ERROR_ACCESS_DENIED}),
    testing::CaseName());

// Five files held at once: all are named in one message, after one wait of about two seconds
// for all of them together, and nothing is removed.
TEST(ScriptedRemoval, NamesEveryHeldEntryAfterOneWait) {
    TempFolder root;
    lay_out_output(root);
    const std::string folder = root / "output/recipes/Standard/Standard";
    const std::vector<std::string> held = {"a.ini", "b.ini", "c.ini", "d.ini", "e.ini"};
    ScriptedCalls calls;
    for (const std::string& name : held) {
        root.write("output/recipes/Standard/Standard/" + name, name);
        calls.open_answers[to_path(name).wstring()] = {status_sharing_violation,
                                                       ScriptedCalls::forever};
    }
    const std::string failure = failure_of(calls, root / "output", true);

    // Listed in the file system's order: the first named in the usual shape, three more by name,
    // and the last counted.
    const std::string reason =
        std::string(": ") + kept_texts::file_already_open + "; also held open: '";
    ASSERT_TRUE(failure.starts_with("cannot write '" + folder + "/")) << failure;
    EXPECT_NE(failure.find(reason), std::string::npos) << failure;
    EXPECT_TRUE(failure.ends_with(" and 1 more")) << failure;
    std::size_t named = 0;
    for (const std::string& name : held)
        named += failure.find("'" + folder + "/" + name + "'") != std::string::npos;
    EXPECT_EQ(named, 4u) << failure;
    EXPECT_EQ(calls.paused, std::chrono::milliseconds(2000));
    EXPECT_EQ(read_file(root / "output/statistics.csv"), "File Name\r\n");
    EXPECT_EQ(read_file(folder + "/layers.ini"), "[layers]");
}

std::size_t files_in(const std::string& folder) {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(to_path(folder)))
        files += entry.is_regular_file();
    return files;
}

// Thirty thousand entries, more than a process may keep open at once here: a held one among them
// is still found before anything is removed, and once let go, all are removed.
TEST(RemovingManyEntries, FindsTheHeldOneFirstAndThenRemovesAll) {
    TempFolder root;
    constexpr int folders = 30;
    constexpr int files_per_folder = 1000;
    for (int f = 0; f < folders; ++f) {
        const std::wstring folder = to_path(root.mkdir("output/recipes/R" + std::to_string(f)));
        for (int n = 0; n < files_per_folder; ++n) {
            const HANDLE file =
                CreateFileW((folder + L"/" + std::to_wstring(n) + L".ini").c_str(), GENERIC_WRITE,
                            0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
            CloseHandle(file);
        }
    }
    const std::string held_file = root / "output/recipes/R29/999.ini";
    const HANDLE held = CreateFileW(to_path(held_file).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
    ScriptedCalls calls; // the system's calls, without the wait
    const std::string failure = failure_of(calls, root / "output", true);
    CloseHandle(held);

    EXPECT_EQ(failure, "cannot write '" + held_file + "': " + kept_texts::file_already_open);
    EXPECT_EQ(files_in(root / "output"), std::size_t{folders * files_per_folder});
    EXPECT_EQ(failure_of(calls, root / "output", true), "");
    EXPECT_TRUE(entries_of(root / "output").empty());
}

// A folder that another program has for its current folder (as a console window has) is named
// as a folder, with a held file beside it.
TEST(RemovingAHeldFolder, NamesItAsAFolder) {
    TempFolder root;
    lay_out_output(root);
    const std::string folder = root / "output/recipes/Standard";
    const HANDLE current = CreateFileW(to_path(folder).c_str(), FILE_TRAVERSE | SYNCHRONIZE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(current, INVALID_HANDLE_VALUE) << GetLastError();
    const std::string file = folder + "/Standard/layers.ini";
    const HANDLE held = CreateFileW(to_path(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
    ScriptedCalls calls;
    const std::string failure = failure_of(calls, root / "output", true);
    CloseHandle(held);
    CloseHandle(current);

    EXPECT_EQ(failure, "cannot remove '" + folder + "': " + kept_texts::folder_in_use +
                           "; also held open: '" + file + "'");
    EXPECT_EQ(read_file(file), "[layers]");
}

// The name of the removal's hidden folder of this number.
std::string hidden_folder(int number) {
    return to_utf8(fs::path(removal_folder_prefix)) + std::to_string(number);
}

// Folders that a hold keeps from being empty, where the system has no POSIX deletion: a program
// holds a file in each with delete sharing, so the file's name stays until it lets go and the
// folder's deletion is refused as not empty.
struct KeptFullCase {
    const char* name;
    std::vector<std::string> kept; // folders in output/recipes, each with a file in it
    bool hidden_folder = true;     // whether the removal can make its hidden folder
    // The removal's failure ({root} for the temp folder), followed by the reason the system gives
    // for a folder not empty; empty: the output is emptied.
    std::string failure = {};
    friend void PrintTo(const KeptFullCase& c, std::ostream* os) { *os << c.name; }
};

class FoldersKeptFull : public ::testing::TestWithParam<KeptFullCase> {};

// Moved aside into the hidden folder, a folder kept full is out of the way: the output is emptied
// and the folder stays there for a later run. Where it could not be moved aside, it fails the
// removal. Either way the removal waits its one budget, however many folders are kept full.
TEST_P(FoldersKeptFull, AreLeftInTheHiddenFolderAfterOneWaitForAll) {
    using namespace std::chrono_literals;
    const KeptFullCase& c = GetParam();
    TempFolder root;
    root.write("output/statistics.csv", "File Name\r\n");
    ScriptedCalls calls;
    calls.without_posix_deletion = status_not_supported;
    // The file in each goes before its folder, so the first deletion, which asks for POSIX
    // deletion, is never a scripted one.
    for (const std::string& name : c.kept) {
        root.write("output/recipes/" + name + "/layers.ini", "[layers]");
        calls.deletion_answers[to_path(name).wstring()] = {status_directory_not_empty,
                                                           ScriptedCalls::forever};
    }
    if (!c.hidden_folder)
        calls.open_answers[std::wstring(removal_folder_prefix) + L"1"] = {status_access_denied};
    const std::string failure = failure_of(calls, root / "output", true);

    EXPECT_EQ(failure, c.failure.empty()
                           ? ""
                           : testing::at_root(c.failure, root) +
                                 error_reason({ERROR_DIR_NOT_EMPTY, std::system_category()}));
    EXPECT_EQ(calls.paused, 2000ms);
    if (c.failure.empty()) {
        const std::string hidden = hidden_folder(1);
        EXPECT_EQ(entries_of(root / "output"), std::vector<std::string>{hidden});
        const DWORD attributes = GetFileAttributesW(to_path(root / ("output/" + hidden)).c_str());
        EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << attributes;
        EXPECT_EQ(entries_of(root / ("output/" + hidden)).size(), c.kept.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FoldersKeptFull,
    ::testing::Values(KeptFullCase{"OneMovedAside", {"Held"}},
                      KeptFullCase{"SeveralMovedAside", {"Held1", "Held2", "Held3", "Held4"}},
                      KeptFullCase{"NoHiddenFolderToMoveItTo",
                                   {"Held"},
                                   false,
                                   "cannot remove '{root}/output/recipes/Held': "}),
    testing::CaseName());

// What an earlier run left in its hidden folder because a program held it: whatever has been let
// go since goes, without a wait; what is still held stays, hidden, and never fails this run.
TEST(RemovingAnEarlierRunsLeftovers, LeavesWhatIsStillHeldAndEmptiesTheOutput) {
    using namespace std::chrono_literals;
    TempFolder root;
    lay_out_output(root);
    const std::string earlier = "output/" + hidden_folder(1);
    root.write(earlier + "/1", "let go");
    root.write(earlier + "/2", "still held");
    root.write(earlier + "/3/layers.ini", "let go");
    ScriptedCalls calls;
    calls.open_answers[L"2"] = {status_sharing_violation, ScriptedCalls::forever};
    EXPECT_EQ(failure_of(calls, root / "output", true), "");

    EXPECT_EQ(calls.paused, 0ms);
    for (const std::string& name : entries_of(root / "output"))
        EXPECT_TRUE(name.starts_with(to_utf8(fs::path(removal_folder_prefix)))) << name;
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(to_path(root / "output")))
        if (entry.is_regular_file())
            left.push_back(read_file(to_utf8(entry.path())));
    EXPECT_EQ(left, std::vector<std::string>{"still held"});
}

} // namespace
} // namespace logger
