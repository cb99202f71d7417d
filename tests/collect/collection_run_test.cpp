#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/file_system.h"
#include "collect/collection_run.h"
#include "support/case_name.h"
#include "support/environment.h"
#include "support/expect_throw.h"
#include "support/folders_under.h"
#include "support/job_fixture.h"
#include "support/listing_hook.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::at_root;
using testing::folders_under;
using testing::Job;
using testing::read_file;
using testing::RecordingPanel;
using testing::TempFolder;
using testing::tree;

// The run keeps folder listings while a folder is provably unchanged, and lists anew while its
// time is too fresh to trust. Both ways must write the same bytes.
TEST(CollectionRun, KeptListingsWriteTheSameFilesAsFreshOnes) {
    TempFolder root;
    // Job names that occur within one another, so that which entry comes first matters.
    for (const Job& job :
         {Job{.name = "Demo board 02", .recipe = "Standard"},
          Job{.name = "Demo board 01", .end = "2023-05-04__12-00-00"},
          Job{.name = "Demo", .recipe = "Fine"}, Job{.name = "Sensor", .recipe = ""}})
        testing::write_job(root, job);
    root.write("TE/Demo board PrintSeq.log", "2023-05-04 10:00:00\n2023-05-04 10:30:00\n");
    root.write("TE/Demo PrintSeq.log", "2023-05-04 10:00:00\n2023-05-04 11:30:00\n");
    root.write("TE/Sensor PrintSeq.log", "2023-05-04 10:00:00\n2023-05-04 10:00:05\n");

    const auto collect = [&](const std::string& output) {
        RecordList log;
        RecordingPanel panel;
        logic({root / "PrintLogs", root / "TE", output}, log, panel);
        return std::make_pair(panel.operations, tree(output));
    };
    for (const char* folder : {"PrintLogs", "TE"})
        testing::set_modified_ago(root / folder, std::chrono::hours(1));
    const auto kept = collect(root / "kept");
    for (const char* folder : {"PrintLogs", "TE"})
        testing::set_modified_ago(root / folder, std::chrono::seconds(0));
    const auto fresh = collect(root / "fresh");

    EXPECT_EQ(kept, fresh);
    EXPECT_EQ(kept.second.count("statistics.csv"), 1u);
    // Which recipes go out depends on the listing order; some always do.
    EXPECT_GT(kept.second.size(), 1u);
}

// The job logs of a print-log folder in the order a run takes them.
std::vector<std::string> job_logs_in_run_order(const std::string& print_logs) {
    return testing::listed_job_logs(print_logs);
}

// An observer that records what the run tells it, and may act on it.
// The panel of collect_logs in short: what the run says on it goes to standard output, where
// the lines it prints go too, so that one capture holds both in their order.
class PrintingPanel final : public TextPanel {
  public:
    void setPlainText(const std::string& text) override { print("set: " + text); }
    void append(const std::string& text) override { print("append: " + text); }
};

struct ThreadsCase {
    const char* name;
    bool time_estimation_folder = true; // without it, every job prints that it is missing
    bool broken_archive = false;        // one job's archive is no archive: the run ends there
    friend void PrintTo(const ThreadsCase& c, std::ostream* os) { *os << c.name; }
};

class ReadingThreads : public ::testing::TestWithParam<ThreadsCase> {};

// Jobs of every kind, read on one thread and on eight: the run says the same, in the same
// order, and writes the same files, byte for byte, or ends on the same job with the same
// message.
TEST_P(ReadingThreads, OneOrEightSayAndWriteTheSame) {
    const ThreadsCase& c = GetParam();
    TempFolder root;
    root.mkdir("TE");
    if (!c.time_estimation_folder)
        fs::remove(to_path(root / "TE"));
    for (int i = 0; i < 240; ++i) {
        const std::string name = std::string("Board ") + static_cast<char>('a' + i / 26) +
                                 static_cast<char>('a' + i % 26);
        Job job{.name = name, .start = "2023-05-04__10-00-00", .end = "2023-05-04__11-00-00"};
        job.start[9] = static_cast<char>('1' + i % 8); // spread over eight days
        job.end[9] = job.start[9];
        job.recipe = i % 6 == 1 ? "" : "Recipe " + std::to_string(i % 5);
        if (i % 6 == 2)
            job.end = "";
        if (i % 6 == 3)
            job.end = job.start;
        testing::write_job(root, job);
        if (i % 6 == 4)
            fs::remove_all(to_path(root / ("PrintLogs/" + name)));
        if (i % 6 == 5) {
            fs::remove_all(to_path(root / ("PrintLogs/" + name + "/Recipe")));
            const std::string archive = root / ("PrintLogs/" + name + "/" + name + ".pcbjc");
            if (c.broken_archive && i == 149)
                root.write("PrintLogs/" + name + "/" + name + ".pcbjc", "no archive");
            else
                testing::write_zip(archive, {{"pcbj.info", R"({"Recipe": "Archived"})"}});
        }
        if (c.time_estimation_folder && i % 3 == 0)
            root.write("TE/" + name + " PrintSeq.log",
                       "2023-05-04 08:00:00 start\n2023-05-04 09:0" + std::to_string(i % 10) +
                           ":00 end\n");
    }

    // Written long before the run, so that the threads share the kept listings.
    testing::set_modified_ago(root / "PrintLogs", std::chrono::hours(1));
    if (c.time_estimation_folder)
        testing::set_modified_ago(root / "TE", std::chrono::hours(1));
    const auto collect = [&](unsigned threads) {
        const std::string output = root / ("output-" + std::to_string(threads));
        RecordList log;
        PrintingPanel panel;
        RunObserver nobody;
        std::string failure;
        ::testing::internal::CaptureStdout();
        try {
            logic({root / "PrintLogs", root / "TE", output}, log, panel, nobody,
                  {.reading_threads = threads});
        } catch (const std::exception& e) {
            failure = e.what();
        }
        const std::string said = ::testing::internal::GetCapturedStdout();
        return std::make_tuple(
            said, failure, failure.empty() ? tree(output) : std::map<std::string, std::string>{});
    };
    const auto [said_by_one, failure_of_one, files_of_one] = collect(1);
    const auto [said_by_eight, failure_of_eight, files_of_eight] = collect(8);
    EXPECT_EQ(said_by_eight, said_by_one);
    EXPECT_EQ(failure_of_eight, failure_of_one);
    EXPECT_EQ(files_of_eight, files_of_one);
    EXPECT_EQ(failure_of_one.empty(), !c.broken_archive) << failure_of_one;
    EXPECT_EQ(files_of_one.size(), c.broken_archive ? 0u : 2u + 5u)
        << "the two files and a recipe each";
}

INSTANTIATE_TEST_SUITE_P(Runs, ReadingThreads,
                         ::testing::Values(ThreadsCase{"JobsOfEveryKind"},
                                           ThreadsCase{"WithoutTheTimeEstimationFolder", false},
                                           ThreadsCase{"ABrokenArchiveEndsTheRun", true, true}),
                         testing::CaseName());

struct ThreadCountCase {
    const char* name;
    unsigned asked;                     // RunOptions::reading_threads
    std::optional<std::string> setting; // LOGGER_READING_THREADS
    unsigned threads;                   // 0: as many as the machine has cores, at most eight
    friend void PrintTo(const ThreadCountCase& c, std::ostream* os) { *os << c.name; }
};

class ReadingThreadCount : public ::testing::TestWithParam<ThreadCountCase> {};

// The environment sets the number for every run that does not ask for one, so that a whole test
// suite runs on one, two or eight readers; a run that asks for a number keeps it.
TEST_P(ReadingThreadCount, IsAskedForOrSetByTheEnvironment) {
    const ThreadCountCase& c = GetParam();
    const testing::EnvironmentSetting setting(reading_threads_variable, c.setting);
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    EXPECT_EQ(reading_threads({.reading_threads = c.asked}), c.threads == 0 ? cores : c.threads);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ReadingThreadCount,
    ::testing::Values(
        ThreadCountCase{"AskedFor", 3, std::nullopt, 3},
        ThreadCountCase{"AskedForOverTheSetting", 1, "8", 1},
        ThreadCountCase{"AskedForMoreThanEight", 20, std::nullopt, 8},
        ThreadCountCase{"Set", 0, "2", 2}, ThreadCountCase{"SetToOne", 0, "1", 1},
        ThreadCountCase{"SetToMoreThanEight", 0, "64", 8},
        ThreadCountCase{"Unset", 0, std::nullopt, 0}, ThreadCountCase{"SetEmpty", 0, "", 0},
        ThreadCountCase{"SetToZero", 0, "0", 0}, ThreadCountCase{"SetToAWord", 0, "two", 0},
        ThreadCountCase{"SetWithASpace", 0, "2 ", 0}, ThreadCountCase{"SetNegative", 0, "-2", 0}),
    testing::CaseName());

class RecordingObserver final : public RunObserver {
  public:
    void job_started(std::size_t job, std::size_t jobs) override { tell(job_text(job, jobs)); }
    void writing_started(WritingStep step) override { tell(writing_text(step)); }
    bool stop_requested() override { return stop; }

    std::vector<std::string> events;
    std::function<void(const std::string& event)> on_event;
    bool stop = false;

  private:
    void tell(const std::string& event) {
        events.push_back(event);
        if (on_event)
            on_event(event);
    }
};

// The record of a kept job holds the values its texts stand for: the times as read from the log,
// the durations the run computed, the estimate of the time-estimation log or, without one, the
// log's own estimate where it is written as a duration; the counts as read. So the workbook
// never reads back a text.
TEST(CollectionRun, KeepsBesideEachTextTheValueItStandsFor) {
    TempFolder root;
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
        testing::write_job(root, Job{.name = name, .end = "2023-05-04__11-02-03"});
    root.write("TE/Alpha PrintSeq.log", "2023-05-04 10:00:00\n2023-05-04 10:30:00\n");
    for (const auto& [name, estimate] :
         {std::pair{"Bravo", "0:56:30"}, std::pair{"Charlie", "about an hour"}}) {
        const std::string log = root / ("PrintLogs/" + std::string(name) + ".log");
        root.write(log.substr(root.path().size() + 1),
                   read_file(log) + "Initial Time Estimation:\t" + estimate + "\r\n");
    }
    RecordList records;
    RecordingPanel panel;
    logic({root / "PrintLogs", root / "TE", root / "output"}, records, panel);

    std::map<std::string, FieldValue> estimates;
    for (const JobRecord& record : records) {
        EXPECT_EQ(*record.find("StartTime"),
                  FieldValue(DateTime{1683194400, "2023-05-04__10-00-00"}));
        EXPECT_EQ(*record.find("End Time"),
                  FieldValue(DateTime{1683198123, "2023-05-04__11-02-03"}));
        EXPECT_EQ(*record.find("Time spent"), FieldValue(Duration{3723, "1:02:03"}));
        EXPECT_EQ(*record.find("Total Slices"), FieldValue(Count{200, "200"}));
        EXPECT_EQ(*record.find("Conductor Slices"), FieldValue(Count{150, "150"}));
        EXPECT_EQ(*record.find("Insulator Slices"), FieldValue(std::string()));
        estimates[record.text("File Name")] = *record.find("Initial Time Estimation");
    }
    EXPECT_EQ(estimates,
              (std::map<std::string, FieldValue>{{"Alpha", Duration{1800, "0:30:00"}},
                                                 {"Bravo", Duration{3390, "0:56:30"}},
                                                 {"Charlie", std::string("about an hour")}}));
}

// One job of each kind the run leaves out, and one it keeps. Two job logs disappear between the
// listing and their reading (where the test can step in there): one beside its job folder, one
// without.
TEST(CollectionRunSummary, NamesEveryJobLeftOutWithItsReason) {
    TempFolder root;
    testing::write_job(root, Job{.name = "Alpha"});
    testing::write_job(root, Job{.name = "Bravo"});
    fs::remove_all(to_path(root / "PrintLogs/Bravo"));
    testing::write_job(root, Job{.name = "Charlie", .end = ""});
    testing::write_job(root, Job{.name = "Delta", .end = "2023-05-04__10-00-00"});
    testing::write_job(root, Job{.name = "Echo"});
    testing::write_job(root, Job{.name = "Foxtrot"});
    fs::remove_all(to_path(root / "PrintLogs/Foxtrot"));
    root.mkdir("TE");
    std::map<std::string, LeftOutReason> reasons = {
        {"Bravo", LeftOutReason::no_job_folder},
        {"Charlie", LeftOutReason::no_start_or_end_time},
        {"Delta", LeftOutReason::zero_duration}};

    const std::vector<std::string> job_logs = job_logs_in_run_order(root / "PrintLogs");
    ASSERT_EQ(job_logs.size(), 6u);
#ifdef _WIN32
    // No step between the listing and the reading here: both logs stay, and Foxtrot, without
    // its job folder, is left out for that.
    reasons.insert({"Foxtrot", LeftOutReason::no_job_folder});
    const std::size_t kept = 2;
#else
    testing::after_listing(root / "PrintLogs", 1, [&] {
        for (const char* gone : {"Echo.log", "Foxtrot.log"})
            fs::remove(to_path(root / "PrintLogs/" + gone));
    });
    reasons.insert(
        {{"Echo", LeftOutReason::job_log_gone}, {"Foxtrot", LeftOutReason::job_log_gone}});
    const std::size_t kept = 1;
#endif
    RecordList log;
    RecordingPanel panel;
    const RunResults summary =
        logic({root / "PrintLogs", root / "TE", root / "output"}, log, panel);

    // Each kept job's folder, beside its record, for the window to open.
    ASSERT_EQ(summary.job_folders.size(), log.size());
    for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(summary.job_folders[i], root / ("PrintLogs/" + log[i].text("File Name")));
    std::vector<LeftOutJob> expected;
    for (const std::string& job_log : job_logs) {
        const std::string job = job_log.substr(0, job_log.size() - 4);
        if (reasons.contains(job))
            expected.push_back({job_log, job, reasons.at(job)});
    }
    EXPECT_EQ(summary.jobs_listed, 6u);
    EXPECT_EQ(summary.jobs_kept, kept);
    EXPECT_EQ(summary.left_out, expected);
    EXPECT_FALSE(summary.stopped);
    EXPECT_EQ(log.size(), kept);
    EXPECT_TRUE(panel.text().ends_with("you run " + std::to_string(kept) +
                                       " print jobs\nthe logs are collected "
                                       "correctly\nyou can find them in:\nc://output"))
        << panel.text();
}

struct StopCase {
    const char* name;
    std::string stop_at; // the event on which the observer asks to stop; empty: from the start
    bool stopped;        // whether the run ends without writing
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class CollectionRunStop : public ::testing::TestWithParam<StopCase> {};

// A stop is taken at the next job boundary, at the latest before writing: the previous run's
// output stays as it was, byte for byte. Once writing has begun, the run completes.
TEST_P(CollectionRunStop, EndsAtAJobBoundaryAndLeavesThePreviousOutput) {
    const StopCase& c = GetParam();
    TempFolder root;
    for (const char* job : {"Alpha", "Bravo", "Charlie"})
        testing::write_job(root, Job{.name = job});
    root.mkdir("TE");
    root.write("output/statistics.csv", "the previous run's statistics\r\n");
    root.write("output/recipes/Standard/Standard/layers.ini", "[previous]\n");
    const auto previous = tree(root / "output");

    RecordingObserver observer;
    observer.stop = c.stop_at.empty();
    observer.on_event = [&](const std::string& event) {
        if (event == c.stop_at)
            observer.stop = true;
    };
    RecordList log;
    RecordingPanel panel;
    const RunSummary summary =
        logic({root / "PrintLogs", root / "TE", root / "output"}, log, panel, observer);

    const std::vector<std::string> all_events = {"job 1 of 3", "job 2 of 3", "job 3 of 3",
                                                 "writing statistics", "copying recipes"};
    const auto last = std::find(all_events.begin(), all_events.end(), c.stop_at);
    const std::vector<std::string> expected_events =
        !c.stopped
            ? all_events
            : std::vector<std::string>(all_events.begin(),
                                       last == all_events.end() ? all_events.begin() : last + 1);
    EXPECT_EQ(observer.events, expected_events);
    EXPECT_EQ(summary.stopped, c.stopped);
    EXPECT_EQ(summary.jobs_listed, 3u);
    if (c.stopped) {
        EXPECT_EQ(tree(root / "output"), previous);
        // Nothing is shown after the jobs: no total, no closing lines.
        EXPECT_EQ(panel.operations.front(), "set: collecting logs . . . ");
        EXPECT_EQ(panel.operations.size(), 1u) << ::testing::PrintToString(panel.operations);
    } else {
        EXPECT_EQ(summary.jobs_kept, 3u);
        EXPECT_NE(tree(root / "output"), previous);
        EXPECT_EQ(panel.text(), "3:00:00\nyou run 3 print jobs\nthe logs are collected "
                                "correctly\nyou can find them in:\nc://output");
    }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, CollectionRunStop,
                         ::testing::Values(StopCase{"BeforeTheFirstJob", "", true},
                                           StopCase{"DuringTheSecondJob", "job 2 of 3", true},
                                           StopCase{"DuringTheLastJob", "job 3 of 3", true},
                                           StopCase{"OnceWritingHasBegun", "writing statistics",
                                                    false}),
                         testing::CaseName());

#ifndef _WIN32

struct EarlyStopCase {
    const char* name;
    unsigned reading_threads;
    friend void PrintTo(const EarlyStopCase& c, std::ostream* os) { *os << c.name; }
};

class StopEndsTheReaders : public ::testing::TestWithParam<EarlyStopCase> {};

// A stop ends the readers too, not only the job loop: they are never more than a window of jobs
// past the one whose turn it is, and read no further once the run stops, so that the operator's
// Exit does not wait for the rest of the archive. Three hundred jobs, far more than that window
// and the readers; the run stops at the first. The last job is then never read: its job folder,
// which only the reading of that job lists, stays unlisted, also once the readers have ended
// (the run waits for them before it returns).
TEST_P(StopEndsTheReaders, TheLastJobOfALongArchiveIsNeverRead) {
    const EarlyStopCase& c = GetParam();
    TempFolder root;
    constexpr int jobs = 300;
    for (int i = 0; i < jobs; ++i) {
        // Letters only: the job folder lookup leaves digits out of the names it compares.
        const std::string name = std::string("Board ") + static_cast<char>('a' + i / 26) +
                                 static_cast<char>('a' + i % 26);
        testing::write_job(root, Job{.name = name});
    }
    root.mkdir("TE");
    const std::vector<std::string> job_logs = job_logs_in_run_order(root / "PrintLogs");
    ASSERT_EQ(job_logs.size(), std::size_t{jobs});
    const std::string last_job_folder =
        root / ("PrintLogs/" + job_logs.back().substr(0, job_logs.back().size() - 4));
    ASSERT_TRUE(fs::is_directory(to_path(last_job_folder)));

    // Stops at the event `stop_at`, and tells whether the last job folder was listed by then.
    const auto run_stopping_at = [&](const std::string& stop_at) {
        testing::after_listing(last_job_folder, 1, [] {});
        RecordingObserver observer;
        observer.on_event = [&](const std::string& event) {
            if (event == stop_at)
                observer.stop = true;
        };
        RecordList log;
        RecordingPanel panel;
        const RunSummary summary = logic({root / "PrintLogs", root / "TE", root / "output"}, log,
                                         panel, observer, {.reading_threads = c.reading_threads});
        const std::string state = testing::listing_hook_state();
        testing::clear_listing_hook();
        EXPECT_TRUE(summary.stopped);
        EXPECT_FALSE(fs::exists(to_path(root / "output")));
        return std::make_pair(observer.events, state);
    };

    const auto [events, last_job_read] = run_stopping_at("job 1 of 300");
    EXPECT_EQ(events, std::vector<std::string>{"job 1 of 300"});
    EXPECT_EQ(last_job_read, "waiting") << "the readers went on to the last job after the stop";

    // The hook does see the last job read: a run that stops at its turn has read it.
    const auto [events_to_the_last, last_job_read_at_its_turn] = run_stopping_at("job 300 of 300");
    EXPECT_EQ(events_to_the_last.size(), std::size_t{jobs});
    EXPECT_EQ(last_job_read_at_its_turn, "ran");
}

INSTANTIATE_TEST_SUITE_P(Readers, StopEndsTheReaders,
                         ::testing::Values(EarlyStopCase{"OneThread", 1},
                                           EarlyStopCase{"EightThreads", 8}),
                         testing::CaseName());

#endif

// A job log of megabytes without a line break (a log that a crash left unfinished): the run ends
// on its malformed line with a message of a few hundred characters, not megabytes.
TEST(CollectionRun, AHugeMalformedLineEndsTheRunWithAShortMessage) {
    TempFolder root;
    testing::write_job(root, Job{.name = "Sensor"});
    root.mkdir("TE");
    root.write("PrintLogs/Sensor.log", "VandrelPC:\tPC-1\r\n" + std::string(8 << 20, 'x'));
    RecordList log;
    RecordingPanel panel;
    EXPECT_THROW_MSG(logic({root / "PrintLogs", root / "TE", root / "out"}, log, panel),
                     std::exception,
                     "job log '" + root / "PrintLogs/Sensor.log" + "': malformed line 2: '" +
                         std::string(200, 'x') + "\xE2\x80\xA6'");
}

// Past the 260 characters that Windows takes by default: the job archive's folder, the job log and
// the recipe's copy all have paths of about 420 characters.
TEST(CollectionRun, CollectsAJobWhosePathsRunPastFourHundredCharacters) {
    TempFolder root;
    const Job job{.name = "Long " + std::string(195, 'j'),
                  .recipe = "Recipe " + std::string(140, 'r')};
    testing::write_job(root, job);
    root.mkdir("TE");
    ASSERT_GT((root / "PrintLogs/" + job.name + "/Recipe/" + job.recipe + "/layers.ini").size(),
              400u);
    RecordList log;
    RecordingPanel panel;
    logic(folders_under(root), log, panel);
    EXPECT_EQ(read_file(root / "output/statistics.csv"),
              testing::statistics_header() + "\r\n" + testing::job_row(job, job.name, "1:00:00") +
                  "\r\n" + testing::statistics_row({{"Time spent", "1:00:00"}}) + "\r\n");
    EXPECT_EQ(read_file(root / "output/recipes/" + job.recipe + "/" + job.recipe + "/layers.ini"),
              "[layers]\n");
}

// --- failures that end the run -----------------------------------------------------------------

struct EndingCase {
    const char* name;
    void (*arrange)(const TempFolder&); // the job "Größe" is laid out already
    const char* output;                 // the output folder, under the root
    const char* message;                // the run's failure; "{root}" is the root folder
    friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }
};

void replace_by_folder(const TempFolder& root, const std::string& relative) {
    fs::remove(to_path(root / relative));
    root.mkdir(relative);
}

class RunEndsOnAFile : public ::testing::TestWithParam<EndingCase> {};

// The message names the file by the text the system works with, on every platform: not the
// platform's own form of the path, nor its form of the message.
TEST_P(RunEndsOnAFile, NamingItByItsUtf8PathInTheOneShape) {
    const EndingCase& c = GetParam();
    TempFolder root;
    testing::write_job(root, Job{.name = "Größe", .recipe = ""});
    root.mkdir("TimeEstimationLogs");
    c.arrange(root);
    RecordList log;
    RecordingPanel panel;
    EXPECT_THROW_MSG(logic(folders_under(root, c.output), log, panel), std::exception,
                     at_root(c.message, root));
}

INSTANTIATE_TEST_SUITE_P(
    NonAsciiNames, RunEndsOnAFile,
    ::testing::Values(
        EndingCase{"JobLogIsAFolder",
                   [](const TempFolder& root) { replace_by_folder(root, "PrintLogs/Größe.log"); },
                   "output", "cannot read '{root}/PrintLogs/Größe.log': Is a directory"},
        EndingCase{
            "TimeEstimationLogIsAFolder",
            [](const TempFolder& root) { root.mkdir("TimeEstimationLogs/Größe PrintSeq.log"); },
            "output",
            "job log '{root}/PrintLogs/Größe.log': cannot read "
            "'{root}/TimeEstimationLogs/Größe PrintSeq.log': Is a directory"},
        EndingCase{"JobArchiveIsNoArchive",
                   [](const TempFolder& root) {
                       root.write("PrintLogs/Größe/Größe.pcbjc", "Recipe: Fine pitch\r\n");
                   },
                   "output",
                   "job log '{root}/PrintLogs/Größe.log': cannot read "
                   "'{root}/PrintLogs/Größe/Größe.pcbjc': not a zip archive"},
        EndingCase{"OutputFolderWithoutParent", [](const TempFolder&) {}, "fehlt/Größe",
                   "cannot create the output folder '{root}/fehlt/Größe': No such file or "
                   "directory"}),
    testing::CaseName());

// --- what a failing job's reading said ---------------------------------------------------------

struct FailingReadingCase {
    const char* name;
    unsigned reading_threads;
    // How the reading of the third job says something and then fails: its log gone since the
    // listing (said on the panel), then its archive no archive; else its job folder naming no
    // recipe (said on the panel), then a malformed line in its log.
    bool log_gone;
    friend void PrintTo(const FailingReadingCase& c, std::ostream* os) { *os << c.name; }
};

class FailingReading : public ::testing::TestWithParam<FailingReadingCase> {};

// A job whose reading says something and then fails ends the run at its turn, after the run has
// said what the reading said: the panel shows it, as if the job had been read there and then,
// and only then is the failure thrown. What the readers said of the jobs after it, read ahead,
// never shows.
TEST_P(FailingReading, SaysWhatTheReadingSaidBeforeTheRunEnds) {
    const FailingReadingCase& c = GetParam();
    TempFolder root;
    // Without a recipe, the reading of every job says so.
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
        testing::write_job(root, Job{.name = name, .recipe = ""});
    root.mkdir("TE");
    const std::vector<std::string> job_logs = job_logs_in_run_order(root / "PrintLogs");
    ASSERT_EQ(job_logs.size(), 5u);
    const std::string job_log = root / ("PrintLogs/" + job_logs[2]);
    const std::string job = job_logs[2].substr(0, job_logs[2].size() - 4);

    // The first two jobs are kept, each saying that it names no recipe.
    std::vector<std::string> expected = {"set: collecting logs . . . ", "set: no pcbjc file",
                                         "set: no pcbjc file"};
    std::string message = "job log '" + job_log + "': ";
    if (c.log_gone) {
#ifndef _WIN32
        const std::string archive = root / ("PrintLogs/" + job + "/" + job + ".pcbjc");
        root.write(archive.substr(root.path().size() + 1), "no archive");
        testing::after_listing(root / "PrintLogs", 1, [&] { fs::remove(to_path(job_log)); });
        expected.push_back("append: no such folder" + job_logs[2]);
        message += "cannot read '" + archive + "': not a zip archive";
#endif
    } else {
        const std::string log = read_file(job_log);
        const auto line = std::count(log.begin(), log.end(), '\n') + 1;
        root.write("PrintLogs/" + job_logs[2], log + "no separator here\r\n");
        expected.push_back("set: no pcbjc file");
        message += "malformed line " + std::to_string(line) + ": 'no separator here'";
    }

    RecordList log;
    RecordingPanel panel;
    RecordingObserver observer;
    EXPECT_THROW_MSG(logic({root / "PrintLogs", root / "TE", root / "output"}, log, panel, observer,
                           {.reading_threads = c.reading_threads}),
                     std::exception, message);
#ifndef _WIN32
    if (c.log_gone) {
        EXPECT_EQ(testing::listing_hook_state(), "ran");
        testing::clear_listing_hook();
    }
#endif
    EXPECT_EQ(panel.operations, expected);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"job 1 of 5", "job 2 of 5", "job 3 of 5"}));
}

const std::vector<FailingReadingCase> failing_readings = {
#ifndef _WIN32
    // Linux only: the test program steps in between the listing and the reading there.
    {"LogGoneThenNoArchiveOnOneThread", 1, true},
    {"LogGoneThenNoArchiveOnEightThreads", 8, true},
#endif
    {"NoRecipeThenAMalformedLineOnOneThread", 1, false},
    {"NoRecipeThenAMalformedLineOnEightThreads", 8, false},
};

INSTANTIATE_TEST_SUITE_P(Runs, FailingReading, ::testing::ValuesIn(failing_readings),
                         testing::CaseName());

} // namespace
} // namespace logger
