// The main window's collection runs, driven through its widgets as an operator would: found by
// object name and clicked. Nothing here depends on POSIX; the folders are temp folders handed to
// the window in place of the fixed ones.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "collect/collection_run.h"
#include "opened_urls.h"
#include "run_hold.h"
#include "startup/stop_signals.h"
#include "support/case_name.h"
#include "support/job_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"
#include "widget_by_name.h"
#include "window/bar_chart.h"
#include "window/collector_window.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::Job;
using testing::TempFolder;
using testing::tree;
using testing::widget;

// A job name of four letters for each number, so that no job name occurs within another.
std::string job_name(int number) {
    std::string code = "Job ";
    for (int place = 0; place < 4; ++place, number /= 26)
        code += static_cast<char>('a' + number % 26);
    return code;
}

// `count` job logs in the print-log folder, without job folders, so that the run leaves every
// job out. They are links to one file: thousands of them are made and removed quickly.
void write_job_logs(const TempFolder& root, int count) {
    const std::string log = root.write("job log", "StartTime:\t2023-05-04__10-00-00\r\nEnd "
                                                  "Time:\t2023-05-04__11-00-00\r\n");
    root.mkdir("PrintLogs");
    for (int i = 0; i < count; ++i)
        fs::create_hard_link(to_path(log), to_path(root / "PrintLogs/" + job_name(i) + ".log"));
}

// The window over a temp folder's PrintLogs, TimeEstimationLogs and output, as start-up builds
// it, with its own application object.
class WindowRun : public ::testing::Test {
  protected:
    WindowRun()
        : app_(argc_, argv_), collector_(log_, requests_, folders_), window_(collector_.window()),
          panel_(widget<QTextBrowser>(window_, "textBrowser")) {
        root_.mkdir("PrintLogs");
        root_.mkdir("TimeEstimationLogs");
        window_.show();
    }

    void write_job(const Job& job) { testing::write_job(root_, job); }
    QPushButton& button(const char* name) { return widget<QPushButton>(window_, name); }

    // Clicks pushButton; returns once the run has ended and the button is usable again.
    void collect() {
        QTest::mouseClick(&button("pushButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button("pushButton").isEnabled(); }, 120'000));
    }

    static inline int argc_ = 1;
    static inline char name_[] = "Logger_mark_2";
    static inline char* argv_[] = {name_, nullptr};

    TempFolder root_;
    const RunFolders folders_{root_ / "PrintLogs", root_ / "TimeEstimationLogs", root_ / "output"};
    // Where the summary says the statistics workbook is.
    std::string workbook() const { return root_ / "output/statistics.xlsx"; }
    RecordList log_;
    QApplication app_;
    const StopSignals requests_;
    CollectorWindow collector_;
    QMainWindow& window_;
    QTextBrowser& panel_;
};

TEST_F(WindowRun, KeepsTheEventLoopRunningWithProgressWhileTheCollectButtonIsDisabled) {
    constexpr int jobs = 3000;
    write_job_logs(root_, jobs);
    auto& progress = widget<QProgressBar>(window_, "progressBar");
    std::vector<int> values;
    QObject::connect(&progress, &QProgressBar::valueChanged,
                     [&](int value) { values.push_back(value); });
    int ticks_during_run = 0;
    std::vector<QString> shown;
    // However fast the jobs go, the run cannot end before the event loop has shown a job.
    std::atomic<bool> job_shown = false;
    testing::hold_before_opening(folders_.print_logs + "/" +
                                     testing::listed_job_logs(folders_.print_logs).back(),
                                 job_shown);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (button("pushButton").isEnabled())
            return;
        ++ticks_during_run;
        if (shown.empty() || shown.back() != progress.text())
            shown.push_back(progress.text());
        if (!job_shown && progress.text().startsWith("job ")) {
            job_shown = true;
            job_shown.notify_all();
        }
    });
    timer.start(1);

    QTest::mouseClick(&button("pushButton"), Qt::LeftButton);
    // The click has returned with the run under way.
    EXPECT_FALSE(button("pushButton").isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return button("pushButton").isEnabled(); }, 120'000));

    EXPECT_GT(ticks_during_run, 0);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& text) {
        return text.startsWith("job ") && text.endsWith(" of 3000");
    })) << shown.size();
    // One step a percent at least, never back, to the end.
    EXPECT_GE(values.size(), 100u);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(progress.value(), progress.maximum());
    EXPECT_EQ(progress.maximum(), jobs);
    EXPECT_EQ(progress.text(), "done");
    EXPECT_TRUE(panel_.toPlainText().contains(
        "\nyou run 0 print jobs\nthe logs are collected correctly\nyou can find them "
        "in:\nc://output\nCollected 0 of 3000 job logs.\nJob "));
    EXPECT_TRUE(panel_.toPlainText().endsWith(QString::fromStdString(
        ": no job folder\nand 2980 more\nStatistics workbook: " + workbook())));
}

// Before the first run the panel is empty and its placeholder says what a click on the button
// does, with the folders that the window was given (the runs' tests check that the panel then
// holds the run's texts alone).
// Space or Enter at start collects: the focus is on the button that does.
TEST_F(WindowRun, StartsWithTheFocusOnCollecting) {
    EXPECT_EQ(window_.focusWidget(), &button("pushButton"));
    EXPECT_EQ(button("pushButton").text(), "&Collect print logs");
}

TEST_F(WindowRun, ThePlaceholderNamesTheButtonAndTheFoldersOfAnEmptyPanel) {
    const QString placeholder = panel_.placeholderText();
    for (const std::string& named : {std::string("\"Collect print logs\""), folders_.print_logs,
                                     folders_.time_estimation, folders_.output})
        EXPECT_TRUE(placeholder.contains(QString::fromStdString(named)))
            << named << " in " << placeholder.toStdString();
    EXPECT_EQ(panel_.toPlainText(), "");
}

// The panel's texts as they follow one another, repeats dropped.
void add_state(std::vector<std::string>& states, const std::string& text) {
    if (states.empty() || states.back() != text)
        states.push_back(text);
}

// A job of each kind that leaves a message or is left out. The panel goes through the same texts
// as when the run is made on the calling thread, then gains the summary.
TEST_F(WindowRun, ShowsTheTextsOfARunOnTheCallingThreadInOrderThenTheSummary) {
    write_job(Job{.name = "Alpha"});
    write_job(Job{.name = "Bravo", .end = ""});
    write_job(Job{.name = "Charlie", .recipe = ""});
    write_job(Job{.name = "Delta", .end = "2023-05-04__10-00-00"});
    write_job(Job{.name = "Echo"});
    fs::remove_all(to_path(root_ / "PrintLogs/Echo"));
    // A job log listed but not there when it is read.
    write_job(Job{.name = "Golf"});
    fs::remove(to_path(root_ / "PrintLogs/Golf.log"));
    try {
        fs::create_symlink(to_path(root_ / "gone.log"), to_path(root_ / "PrintLogs/Golf.log"));
    } catch (const fs::filesystem_error& e) {
        // Wine makes no symbolic links.
        GTEST_SKIP() << "no dangling link for the job log that is gone: " << e.what();
    }

    testing::RecordingPanel recording;
    std::vector<std::string> expected;
    struct StatePanel final : TextPanel {
        testing::RecordingPanel& recording;
        std::vector<std::string>& states;
        StatePanel(testing::RecordingPanel& r, std::vector<std::string>& s)
            : recording(r), states(s) {}
        void setPlainText(const std::string& text) override {
            recording.setPlainText(text);
            add_state(states, recording.text());
        }
        void append(const std::string& text) override {
            recording.append(text);
            add_state(states, recording.text());
        }
    } on_calling_thread(recording, expected);
    RecordList calling_log;
    const RunSummary summary = logic(folders_, calling_log, on_calling_thread);
    std::string text = recording.text();
    for (const std::string& line : summary_lines(summary))
        add_state(expected, text += "\n" + line);

    std::vector<std::string> states;
    QObject::connect(&panel_, &QTextBrowser::textChanged,
                     [&] { add_state(states, panel_.toPlainText().toStdString()); });
    collect();
    EXPECT_EQ(states, expected);

    std::map<std::string, std::string> reasons = {{"Bravo.log", "Bravo: no start or end time"},
                                                  {"Delta.log", "Delta: zero duration"},
                                                  {"Echo.log", "Echo: no job folder"},
                                                  {"Golf.log", "Golf: job log gone"}};
    std::string summary_text = "\nCollected 2 of 6 job logs.";
    for (const std::string& job_log : testing::listed_job_logs(root_ / "PrintLogs"))
        if (reasons.contains(job_log))
            summary_text += "\n" + reasons.at(job_log);
    summary_text += "\nStatistics workbook: " + workbook();
    EXPECT_TRUE(panel_.toPlainText().toStdString().ends_with(
        "\nthe logs are collected correctly\nyou can find them in:\nc://output" + summary_text))
        << panel_.toPlainText().toStdString();
}

// The window has the kept jobs of the last run as the run made them, with its summary, so that
// nothing it shows needs a second reading of the logs; a later run's jobs replace them.
TEST_F(WindowRun, HasTheKeptJobsOfTheLastRunTyped) {
    EXPECT_TRUE(collector_.jobs().empty());
    write_job(Job{.name = "Alpha"});
    write_job(Job{.name = "Bravo", .start = ""});
    write_job(Job{.name = "Charlie", .end = "2023-05-04__12-30-00"});
    collect();
    ASSERT_EQ(collector_.jobs().size(), 2u);
    std::set<std::string> names;
    for (const JobRecord& job : collector_.jobs()) {
        names.insert(job.text("File Name"));
        EXPECT_NE(job.find_as<DateTime>("StartTime"), nullptr);
        EXPECT_NE(job.find_as<Duration>("Time spent"), nullptr);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Alpha", "Charlie"}));

    fs::remove_all(to_path(root_ / "PrintLogs/Charlie"));
    fs::remove(to_path(root_ / "PrintLogs/Charlie.log"));
    collect();
    ASSERT_EQ(collector_.jobs().size(), 1u);
    EXPECT_EQ(collector_.jobs().front().text("File Name"), "Alpha");
}

TEST_F(WindowRun, AFailedRunAppendsTheErrorAndTheWindowStaysUsable) {
    write_job(Job{.name = "Alpha"});
    write_job(Job{.name = "Bravo", .total = "0"});
    collect();
    EXPECT_TRUE(panel_.toPlainText().endsWith(QString::fromStdString(
        "\nError: job log '" + root_ / "PrintLogs/Bravo.log" + "': Total number of slices is 0.")))
        << panel_.toPlainText().toStdString();
    EXPECT_EQ(widget<QProgressBar>(window_, "progressBar").text(), "failed");
    EXPECT_FALSE(button("pushButton_3").isEnabled());

    fs::remove(to_path(root_ / "PrintLogs/Bravo.log"));
    collect();
    EXPECT_TRUE(panel_.toPlainText().endsWith(QString::fromStdString(
        "\nCollected 1 of 1 job logs.\nStatistics workbook: " + workbook())));
}

// Receives the URLs that the window asks the desktop to open.

TEST_F(WindowRun, OpensTheOutputFolderOnceARunHasWrittenIt) {
    testing::OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    EXPECT_FALSE(button("pushButton_3").isEnabled());
    write_job(Job{.name = "Alpha"});
    collect();
    ASSERT_TRUE(button("pushButton_3").isEnabled());
    QTest::mouseClick(&button("pushButton_3"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(fs::path(opened.urls[0].toLocalFile().toStdString()),
              fs::absolute(to_path(root_ / "output")));
}

// The results beside the panel, as an operator sees them after a run.

QLabel& label(QMainWindow& window, const char* name) {
    return widget<QLabel>(window, name);
}

class WindowResults : public WindowRun {
  protected:
    // The sample archive in the window's print-log and time-estimation folders.
    void lay_out_sample() {
        const auto laid_out = testing::run_program(
            LAY_OUT_SAMPLE_BINARY, {SAMPLE_DIR, folders_.print_logs, folders_.time_estimation});
        ASSERT_EQ(laid_out.status, 0) << laid_out.err;
    }
    QString figure(const char* key) {
        return label(window_, (std::string("figure_") + key).c_str()).text();
    }
    BarChart& chart(const char* name) { return widget<BarChart>(window_, name); }
    QLabel& sentence() { return label(window_, "resultsSentence"); }
    bool figures_shown() {
        return widget<QWidget>(window_, "figures").isVisible() &&
               chart("periodChart").isVisible() && chart("recipeChart").isVisible();
    }
};

// The sample: 5 job logs, 4 jobs kept, 3 of them with an estimate.
TEST_F(WindowResults, ShowTheSamplesFiguresAndChartsBesideTheUnchangedPanel) {
    lay_out_sample();
    collect();
    EXPECT_EQ(panel_.toPlainText().toStdString(),
              "5:35:07\nyou run 4 print jobs\nthe logs are collected correctly\nyou can find "
              "them in:\nc://output\nCollected 4 of 5 job logs.\nFilter Bank: no start or end "
              "time\nStatistics workbook: " +
                  workbook());
    EXPECT_TRUE(panel_.isVisible());
    EXPECT_GT(panel_.width(), 200);

    ASSERT_TRUE(figures_shown());
    EXPECT_FALSE(sentence().isVisible());
    EXPECT_EQ(figure("total"), "5:35:07");
    EXPECT_EQ(figure("average"), "1:23:47");
    EXPECT_EQ(figure("accuracy"), "113 %");
    EXPECT_EQ(label(window_, "figureMeaning_accuracy").text(),
              "13 % over the estimates; 3 of 4 jobs estimated");
    EXPECT_EQ(figure("longest"), "2:05:07");
    EXPECT_EQ(label(window_, "figureMeaning_longest").text(), "Antenna Test");
    EXPECT_TRUE(figure("this_week").endsWith(" h"));
    EXPECT_EQ(chart("recipeChart").accessibleName(), "Print hours per recipe");
    EXPECT_EQ(chart("recipeChart").accessibleDescription(),
              "Fine pitch: 2.1 h in 1 job, average 2:05:07, 114 % of the estimate; "
              "Standard: 3.0 h in 2 jobs, average 1:30:00, 111 % of the estimate; "
              "Without a recipe (no pcbjc file): 0.5 h in 1 job, average 0:30:00");
    EXPECT_EQ(chart("periodChart").accessibleName(), "Print hours per week");
    EXPECT_EQ(chart("periodChart").accessibleDescription(),
              "2023-W18, from Monday 1 May 2023: 3.6 h in 3 jobs; "
              "2023-W19, from Monday 8 May 2023: 2.0 h in 1 job");
}

// How the sample's jobs ended, per recipe: all four finished; the figure of how busy the printer
// was, from the first start to the last end.
TEST_F(WindowResults, ShowHowTheSamplesJobsEndedPerRecipe) {
    lay_out_sample();
    collect();
    ASSERT_TRUE(figures_shown());
    EXPECT_EQ(figure("busy"), "6 %");
    EXPECT_EQ(label(window_, "figureMeaning_busy").text(),
              "of the period, 91.1 h idle, longest idle 43.0 h from 6 May 14:00");
    auto& view = widget<QTableView>(window_, "recipeStatusTable");
    const QAbstractItemModel& table = *view.model();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.accessibleName(), "How jobs ended, per recipe");
    ASSERT_EQ(table.columnCount(), 1);
    EXPECT_EQ(table.headerData(0, Qt::Horizontal).toString(), "Finished");
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows << table.headerData(row, Qt::Vertical).toString() + ": " +
                    table.index(row, 0).data().toString();
    EXPECT_EQ(rows, (QStringList{"Fine pitch: 1 job, 2.1 h", "Standard: 2 jobs, 3.0 h",
                                 "Without a recipe (no pcbjc file): 1 job, 0.5 h"}));
    EXPECT_FALSE(table.flags(table.index(0, 0)) & Qt::ItemIsEditable);
    // A run without jobs hides it with the charts.
    fs::remove_all(to_path(root_ / "PrintLogs"));
    root_.mkdir("PrintLogs");
    collect();
    EXPECT_FALSE(view.isVisible());
    // Each run's table is a model of its own.
    EXPECT_EQ(view.model()->rowCount(), 0);
}

// The sample narrowed: its Standard jobs (Board_test, 2:00:00, and Coil Board, 1:00:00, each
// estimated), then a search for "ANTENNA" among them, which leaves none, then the search alone.
TEST_F(WindowResults, FollowTheRecipeAndSearchChosen) {
    lay_out_sample();
    collect();
    auto& recipes = widget<QComboBox>(window_, "recipeChoice");
    recipes.setCurrentIndex(recipes.findText("Standard (2)"));
    EXPECT_EQ(label(window_, "shownJobsLine").text(), "Showing 2 of 4 jobs");
    EXPECT_EQ(figure("total"), "3:00:00");
    EXPECT_EQ(figure("average"), "1:30:00");
    // 3:00:00 against 1:45:00 and 0:56:30.
    EXPECT_EQ(figure("accuracy"), "111 %");
    EXPECT_EQ(figure("longest"), "2:00:00");
    EXPECT_EQ(chart("recipeChart").accessibleDescription(),
              "Standard: 3.0 h in 2 jobs, average 1:30:00, 111 % of the estimate");
    auto& search = widget<QLineEdit>(window_, "searchField");
    search.setText("ANTENNA");
    EXPECT_EQ(label(window_, "shownJobsLine").text(), "Showing 0 of 4 jobs");
    EXPECT_EQ(sentence().text(), "No job matches recipe Standard; search \"ANTENNA\", so there "
                                 "are no figures or charts.");
    recipes.setCurrentIndex(0);
    EXPECT_EQ(label(window_, "shownJobsLine").text(), "Showing 1 of 4 jobs");
    EXPECT_EQ(figure("longest"), "2:05:07");
    EXPECT_EQ(label(window_, "figureMeaning_longest").text(), "Antenna Test");
    // The panel is the run's, whatever is shown.
    EXPECT_TRUE(panel_.toPlainText().startsWith("5:35:07\nyou run 4 print jobs\n"));
}

TEST_F(WindowResults, AreASentenceWithoutJobs) {
    collect();
    EXPECT_TRUE(sentence().isVisible());
    EXPECT_EQ(sentence().text(), "No job logs were found, so there are no figures or charts.");
    EXPECT_FALSE(chart("periodChart").isVisible());
    EXPECT_FALSE(chart("recipeChart").isVisible());
    EXPECT_EQ(window_.findChild<QLabel*>("figure_average"), nullptr);
    // The run wrote a workbook all the same.
    EXPECT_TRUE(button("openWorkbookButton").isEnabled());
}

TEST_F(WindowResults, OfAGoodRunGoWhenTheNextRunFails) {
    write_job(Job{.name = "Alpha"});
    collect();
    ASSERT_TRUE(figures_shown());
    ASSERT_TRUE(button("openWorkbookButton").isEnabled());

    write_job(Job{.name = "Bravo", .total = "0"});
    collect();
    EXPECT_TRUE(panel_.toPlainText().contains("\nError: job log '"));
    EXPECT_FALSE(figures_shown());
    EXPECT_EQ(window_.findChild<QLabel*>("figure_average"), nullptr);
    EXPECT_EQ(sentence().text(), "The run failed, so it has no results; the panel says why.");
    EXPECT_FALSE(button("openWorkbookButton").isEnabled());
    EXPECT_TRUE(chart("recipeChart").accessibleDescription().isEmpty());
}

TEST_F(WindowResults, OpenTheWorkbookThatTheLastRunWrote) {
    EXPECT_FALSE(button("openWorkbookButton").isEnabled());
    testing::OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    write_job(Job{.name = "Alpha"});
    collect();
    ASSERT_TRUE(button("openWorkbookButton").isEnabled());
    QTest::mouseClick(&button("openWorkbookButton"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(fs::path(opened.urls[0].toLocalFile().toStdString()),
              fs::absolute(to_path(workbook())));
    EXPECT_FALSE(label(window_, "resultsNote").isVisible());
}

// The offscreen platform that the tests run on opens nothing, as a desktop without a program for
// the file would.
TEST_F(WindowResults, SayWhenTheDesktopCannotOpenTheWorkbook) {
    write_job(Job{.name = "Alpha"});
    collect();
    QTest::mouseClick(&button("openWorkbookButton"), Qt::LeftButton);
    const QString absolute = QString::fromStdString(fs::absolute(to_path(workbook())).string());
    EXPECT_TRUE(label(window_, "resultsNote").isVisible());
    EXPECT_EQ(QDir::toNativeSeparators(label(window_, "resultsNote").text()),
              QDir::toNativeSeparators("The desktop could not open " + absolute + "."));
    // The next run starts without it.
    collect();
    EXPECT_FALSE(label(window_, "resultsNote").isVisible());
}

// Collect first, then the choices of the jobs shown, their views, the other buttons and the
// panel; each named for a screen reader.
TEST_F(WindowResults, TakeTheirPlaceInTheTabOrder) {
    lay_out_sample();
    collect();
    const std::vector<std::string> expected = {
        "pushButton",       "periodChoice",       "periodFrom",   "periodTo",
        "statusChoice",     "recipeChoice",       "searchField",  "showAllButton",
        "viewTabs",         "periodChart",        "recipeChart",  "jobTable",
        "leftOutTable",     "openWorkbookButton", "pushButton_3", "printReportButton",
        "saveReportButton", "pushButton_2",       "textBrowser"};
    std::vector<std::string> order;
    QWidget* start = &button("pushButton");
    QWidget* next = start;
    do {
        const std::string name = next->objectName().toStdString();
        if (std::find(expected.begin(), expected.end(), name) != expected.end() &&
            std::find(order.begin(), order.end(), name) == order.end())
            order.push_back(name);
        next = next->nextInFocusChain();
    } while (next != start);
    EXPECT_EQ(order, expected);
    for (const std::string& name : expected) {
        QWidget& control = widget<QWidget>(window_, name.c_str());
        EXPECT_TRUE(control.focusPolicy() & Qt::TabFocus) << name;
        const bool named = !control.accessibleName().isEmpty() ||
                           (qobject_cast<QAbstractButton*>(&control) != nullptr &&
                            !qobject_cast<QAbstractButton*>(&control)->text().isEmpty());
        EXPECT_TRUE(named) << name;
    }
    EXPECT_EQ(button("openWorkbookButton").accessibleName(), "Open statistics workbook");
    EXPECT_FALSE(widget<QWidget>(window_, "resultsView").accessibleName().isEmpty());
}

// 1366 x 768 at Windows' 125 %: 1093 x 614 device-independent pixels, less the task bar
// (about 40) and the window's title bar and frame (about 40). Smaller than that the window does
// not go, but never smaller than its results need.
TEST_F(WindowResults, FitASmallLaptopScreenWithTheSamplesResults) {
    lay_out_sample();
    collect();
    ASSERT_TRUE(figures_shown());
    // As small as the window goes: its layout holds it at what its widgets need.
    // The layouts take in the results over a few turns of the event loop.
    QTest::qWait(100);
    window_.resize(1, 1);
    QApplication::processEvents();
    const QSize smallest = window_.size();
    // Never smaller than the results need, so that no figure is cut.
    const QSize needed = window_.centralWidget()->minimumSizeHint();
    EXPECT_GE(smallest.width(), needed.width());
    EXPECT_GE(smallest.height(), needed.height());
    EXPECT_LE(smallest.width(), 1093 - 16) << smallest.width();
    EXPECT_LE(smallest.height(), 614 - 40 - 40) << smallest.height();
}

// The program, ended with its exit button, by closing its window or by the system while a run is
// under way: status 0, the run stopped, and the previous run's output left byte for byte.
class WindowEndedDuringARun : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowEndedDuringARun, EndsWithStatusZeroAndLeavesThePreviousOutput) {
    TempFolder root;
    write_job_logs(root, 5000);
    root.mkdir("TimeEstimationLogs");
    root.write("output/statistics.csv", "the previous run's statistics\r\n");
    root.write("output/recipes/Standard/Standard/layers.ini", "[previous]\n");
    const auto previous = tree(root / "output");

    const auto result = testing::run_program(WINDOW_PROBE_BINARY, {root.path(), GetParam()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("window_probe"), std::string::npos) << result.err;
    // The run was stopped in its job loop: nothing after the first text.
    EXPECT_EQ(result.out, "collecting logs . . . ");
    EXPECT_EQ(tree(root / "output"), previous);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowEndedDuringARun, ::testing::Values("exit", "close"),
                         testing::CaseName());

// As a system shutting down asks: SIGTERM, or on Windows the closing of the console.
INSTANTIATE_TEST_SUITE_P(Signals, WindowEndedDuringARun, ::testing::Values("terminate"),
                         testing::CaseName());

} // namespace
} // namespace logger
