// The jobs shown, saved from the window: "Save view…" once a run has jobs, the file chosen by a
// stand-in for the save dialog, and the note that says how it went.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "collect/collection_run.h"
#include "offscreen.h"
#include "results/job_period.h"
#include "startup/stop_signals.h"
#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"
#include "widget_by_name.h"
#include "window/collector_window.h"

namespace logger {
namespace {

using testing::Job;
using testing::read_file;
using testing::TempFolder;
using testing::text_lines;
using testing::widget;
using Lines = std::vector<std::string>;

// The window over three jobs, two of them in May 2023, with its clock in June 2023 and the save
// dialog answered by `answer`.
class WindowExport : public ::testing::Test {
  protected:
    WindowExport() : app_(argc_, argv_), collector_(log_, requests_, folders_) {
        root_.mkdir("TimeEstimationLogs");
        // Alpha takes 1:00:00 and Bravo 2:30:00, so May adds up to 3:30:00. Charlie starts on 1
        // June, just outside that month.
        for (const Job& job :
             {Job{.name = "Alpha", .start = "2023-05-04__10-00-00", .end = "2023-05-04__11-00-00"},
              Job{.name = "Bravo",
              .start = "2023-05-10__10-00-00",
              .end = "2023-05-10__12-30-00",
              .recipe = "Standard"},
              Job{.name = "Charlie",
              .start = "2023-06-01__10-00-00",
              .end = "2023-06-01__11-00-00"}})
            testing::write_job(root_, job);
        // Noon on 15 June: the day's own seconds plus 43200. With the clock fixed, "Last month"
        // means May 2023 whenever the tests run.
        collector_.set_clock([] { return *day_from_text("2023-06-15") + 12 * 3600; });
        // Reads answer_ at the time of the click, so a test sets it beforehand. An empty answer
        // stands for a cancelled dialog, and each proposed name is kept for checking.
        collector_.set_export_path_chooser([this](const std::string& proposed) {
            proposed_.push_back(proposed);
            return answer_;
        });
        window().show();
    }

    QMainWindow& window() { return collector_.window(); }
    QPushButton& button(const char* name) { return widget<QPushButton>(window(), name); }
    QString note() { return widget<QLabel>(window(), "resultsNote").text(); }

    // Clicks the collect button and waits until it is enabled again, which marks the end of the
    // run. qWaitFor processes events meanwhile, so the window can react; after 120 seconds the
    // wait fails.
    void collect() {
        QTest::mouseClick(&button("pushButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button("pushButton").isEnabled(); }, 120'000));
    }
    void choose_period(const QString& entry) {
        QComboBox& box = widget<QComboBox>(window(), "periodChoice");
        // findText gives -1 for an unknown entry, and setting that index would clear the choice
        // instead of choosing a period.
        const int at = box.findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        box.setCurrentIndex(at);
    }

    // QApplication keeps references to argc and argv, so both must outlive it; static storage
    // ensures that.
    static inline int argc_ = 1;
    static inline char name_[] = "Logger_mark_2";
    static inline char* argv_[] = {name_, nullptr};

    // Members are built in this order and destroyed in reverse. folders_ needs root_, and
    // collector_ needs log_, requests_ and folders_. Its widgets also need a QApplication that
    // exists before them and outlives them.
    TempFolder root_;
    const RunFolders folders_{root_ / "PrintLogs", root_ / "TimeEstimationLogs", root_ / "output"};
    RecordList log_;
    testing::OffscreenPlatform platform_;
    QApplication app_;
    const StopSignals requests_;
    CollectorWindow collector_;
    std::string answer_;
    std::vector<std::string> proposed_;
};

TEST_F(WindowExport, TheButtonWaitsForARunWithJobs) {
    QPushButton& save = button("saveViewButton");
    EXPECT_FALSE(save.isEnabled());
    EXPECT_EQ(save.text(), QString("Sa&ve view\u2026"));
    EXPECT_FALSE(save.accessibleName().isEmpty());
    collect();
    EXPECT_TRUE(save.isEnabled());

    // A run that collects nothing leaves nothing to save.
    std::filesystem::remove_all(root_ / "PrintLogs");
    // The folder is made again empty, so the second run finds a job log folder without any job
    // logs.
    root_.mkdir("PrintLogs");
    collect();
    EXPECT_FALSE(save.isEnabled());
}

TEST_F(WindowExport, SavesTheJobsOfTheChosenPeriodAndSaysSo) {
    collect();
    choose_period("Last month");
    answer_ = root_ / "May jobs.csv";
    QTest::mouseClick(&button("saveViewButton"), Qt::LeftButton);

    // The proposed name carries the chosen period, here May 2023 as 2023-05.
    EXPECT_EQ(proposed_, Lines{"print jobs 2023-05.csv"});
    EXPECT_EQ(note(), QString::fromStdString("Saved 2 jobs to " + answer_));
    const Lines csv = text_lines(read_file(answer_));
    // Four lines: the header, Alpha and Bravo in either order, and the statistics row. The two
    // names are sorted because the order of the jobs is not under test.
    ASSERT_EQ(csv.size(), 4u) << read_file(answer_);
    Lines names = {csv[1].substr(0, csv[1].find(',')), csv[2].substr(0, csv[2].find(','))};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Lines{"Alpha", "Bravo"}));
    EXPECT_EQ(csv.back(), testing::statistics_row({{"Time spent", "3:30:00"}}));
}

TEST_F(WindowExport, AFailureIsTheNoteAndCancellingSavesNothing) {
    collect();
    // Taken after the run, whose own output would otherwise count as a change.
    const auto before = testing::tree(root_.path());
    answer_ = root_ / "output/jobs.xlsx";
    QTest::mouseClick(&button("saveViewButton"), Qt::LeftButton);
    EXPECT_EQ(note(), QString::fromStdString("cannot export to '" + answer_ +
                                             "': it lies in the output folder '" + folders_.output +
                                             "', and each run empties that folder"));
    EXPECT_EQ(testing::tree(root_.path()), before);

    // The dialog cancelled: the note stays as it was.
    answer_.clear();
    // The chooser is asked again, hence two proposals, but the note still tells of the earlier
    // failure.
    QTest::mouseClick(&button("saveViewButton"), Qt::LeftButton);
    EXPECT_EQ(proposed_.size(), 2u);
    EXPECT_TRUE(note().startsWith("cannot export to")) << note().toStdString();
    EXPECT_EQ(testing::tree(root_.path()), before);
}

} // namespace
} // namespace logger
