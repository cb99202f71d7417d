#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/file_system.h"
#include "startup/stop_signals.h"
#include "support/job_fixture.h"
#include "support/test_support.h"
#include "widget_by_name.h"
#include "window/collector_window.h"
#include "window/window_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the window's start-up as the program does, offscreen; once the event loop runs, the
// action is done to the main window.
template <typename Action> [[noreturn]] void start_window_and(Action action) {
    static Action pending = action;
    qAddPreRoutine([] {
        QTimer::singleShot(0, [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<QMainWindow*>(widget))
                    pending(*window);
        });
    });
    char name[] = "Logger_mark_2", platform[] = "-platform", offscreen[] = "offscreen";
    char* argv[] = {name, platform, offscreen, nullptr};
    std::exit(logger::run_window_program(3, argv));
}

void click(QMainWindow& window, const char* button) {
    auto* found = window.findChild<QPushButton*>(button);
    // _Exit ends the child at once, without exit handlers or static destructors, so the code
    // reaches the parent unchanged.
    if (found == nullptr)
        std::_Exit(3);
    QTest::mouseClick(found, Qt::LeftButton);
}

TEST(Window, HasTheFormsWidgetsTitleAndIconAndTheExitButtonEndsWithStatusZero) {
    EXPECT_EXIT(start_window_and([](QMainWindow& window) {
                    if (window.objectName() != "MainWindow")
                        std::_Exit(4);
                    // The title names the tool and the version it was built as; the icon is
                    // there at the title bar's size.
                    if (window.windowTitle() != "Print-log collector " LOGGER_VERSION)
                        std::_Exit(7);
                    // The list comparison includes the order, so the sizes must come smallest
                    // first, with none missing and none extra.
                    if (window.windowIcon().availableSizes() !=
                        QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {256, 256}})
                        std::_Exit(8);
                    for (const char* name : {"textBrowser", "progressBar", "pushButton",
                                             "pushButton_2", "pushButton_3"})
                        if (window.findChild<QWidget*>(name) == nullptr)
                            std::_Exit(4);
                    click(window, "pushButton_2");
                    // The event loop ends once the click has been handled; if it goes on, the
                    // button did not end the program.
                    QTimer::singleShot(10'000, [] { std::_Exit(5); });
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST(Window, ClosingTheWindowEndsTheEventLoopWithStatusZero) {
    // Qt ends the event loop when the last visible window closes; no button is involved here.
    EXPECT_EXIT(start_window_and([](QMainWindow& window) { window.close(); }),
                ::testing::ExitedWithCode(0), "");
}

TEST(Window, StartedWithoutStandardStreamsStillRunsAndEnds) {
    // The descriptors are closed in the child only; the test runner keeps its own streams.
    EXPECT_EXIT(
        {
            close(0);
            close(1);
            close(2);
            start_window_and([](QMainWindow& window) {
                // All three must be open again by now. A free number from 0 to 2 would go to the
                // next file opened, and anything printed would land in that file.
                for (int fd = 0; fd <= 2; ++fd)
                    if (fcntl(fd, F_GETFD) == -1)
                        std::_Exit(6);
                std::puts("discarded");
                click(window, "pushButton_2");
            });
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Window, WithoutADisplayReportsOnStandardErrorAndEndsWithStatusOne) {
    // With both display variables unset, the xcb platform has nothing to connect to. popen reads
    // standard output only, hence the redirection of standard error.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ") +
        LOGGER_WINDOW_BINARY + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reads to the end before pclose, so the program cannot block on a full pipe while it is being
    // waited for.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    // An abort by signal fails here; the exit status has a meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("Logger_mark_2: cannot start: "), std::string::npos) << output;
}

// The window's folders are the fixed "C:/..." ones: on this platform they are relative to the
// working folder, so the fixture lays them out in a temp folder and the test works from there.
class WindowCollect : public ::testing::Test {
  protected:
    // The working folder is saved before the body changes it. The destructor's body goes back
    // there before root_ is destroyed, so the temp folder is no longer in use when it goes.
    WindowCollect() : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(logger::to_path(root_.path()));
        // Stays empty: the jobs then have no estimate, but no message about a missing folder gets
        // into the expected text.
        root_.mkdir("C:/Vandrel/Logs/TimeEstimationLogs");
    }
    ~WindowCollect() override { std::filesystem::current_path(saved_); }

    void write_job(const logger::testing::Job& job) {
        logger::testing::write_job(root_, job, "C:/Vandrel/PrintLogs");
    }
    std::string statistics() const {
        return logger::testing::read_file(root_ / "C:/output/statistics.csv");
    }

    logger::testing::TempFolder root_;
    std::filesystem::path saved_;
};

TEST_F(WindowCollect, EveryClickCollectsTheJobsOnceAndAFailedRunLeavesTheWindowUsable) {
    using logger::testing::Job;
    write_job(Job{.name = "Alpha"});
    int argc = 1;
    char name[] = "Logger_mark_2";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    logger::RecordList log;
    const logger::StopSignals requests;
    logger::CollectorWindow collector(log, requests);
    QMainWindow& window = collector.window();
    window.show();
    auto& button = logger::testing::widget<QPushButton>(window, "pushButton");
    auto& panel = logger::testing::widget<QTextBrowser>(window, "textBrowser");
    // A click starts a run on the worker thread; it has ended once the button is usable again.
    const auto collect = [&] {
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return button.isEnabled(); }, 60'000));
    };

    const std::string completed = "1:00:00\nyou run 1 print jobs\nthe logs are collected "
                                  "correctly\nyou can find them in:\nc://output\nCollected 1 of "
                                  "1 job logs.\nStatistics workbook: C:/output/statistics.xlsx";
    const std::string file = logger::testing::statistics_header() + "\r\n" +
                             logger::testing::job_row(Job{.name = "Alpha"}, "Alpha", "1:00:00") +
                             "\r\n" + logger::testing::statistics_row({{"Time spent", "1:00:00"}}) +
                             "\r\n";
    for (int click = 1; click <= 2; ++click) {
        collect();
        EXPECT_EQ(panel.toPlainText().toStdString(), completed) << "click " << click;
        EXPECT_EQ(statistics(), file) << "click " << click;
    }

    write_job(Job{.name = "Bravo", .total = "0"});
    collect();
    const std::string shown = panel.toPlainText().toStdString();
    EXPECT_TRUE(shown.ends_with("\nError: job log 'C:/Vandrel/PrintLogs/Bravo.log': Total number "
                                "of slices is 0."))
        << shown;
    EXPECT_EQ(statistics(), file);

    std::filesystem::remove(logger::to_path(root_ / "C:/Vandrel/PrintLogs/Bravo.log"));
    collect();
    EXPECT_EQ(panel.toPlainText().toStdString(), completed);
}

// A job log's line that looks like markup shows as the text it is: no formatting, no link.
TEST_F(WindowCollect, ShowsMarkupInAJobLogAsPlainText) {
    const std::string markup =
        R"(<b>Tray</b> Temp = 45 &amp; <a href="file:///C:/Users/Public/notes.txt">x</a>)";
    write_job(logger::testing::Job{.name = "Alpha"});
    root_.write("C:/Vandrel/PrintLogs/Alpha.log", markup + "\r\n");
    int argc = 1;
    char name[] = "Logger_mark_2";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    logger::RecordList log;
    const logger::StopSignals requests;
    logger::CollectorWindow collector(log, requests);
    QMainWindow& window = collector.window();
    window.show();
    auto& button = logger::testing::widget<QPushButton>(window, "pushButton");
    auto& panel = logger::testing::widget<QTextBrowser>(window, "textBrowser");

    // The run ends on the worker thread; the button is usable again once it has.
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.isEnabled(); }, 60'000));
    EXPECT_EQ(panel.toPlainText().toStdString(),
              "collecting logs . . . \nError: job log 'C:/Vandrel/PrintLogs/Alpha.log': malformed "
              "line 1: '" +
                  markup + "'");
    const QTextDocument& document = *panel.document();
    EXPECT_EQ(document.blockCount(), 2);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            EXPECT_FALSE(format.isAnchor()) << format.anchorHref().toStdString();
            EXPECT_NE(format.fontWeight(), QFont::Bold);
        }
}

} // namespace
