#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

int logger_window_main(int argc, char* argv[]);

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
    std::exit(logger_window_main(3, argv));
}

void click(QMainWindow& window, const char* button) {
    auto* found = window.findChild<QPushButton*>(button);
    if (found == nullptr)
        std::_Exit(3);
    QTest::mouseClick(found, Qt::LeftButton);
}

TEST(Window, HasTheFormsWidgetsAndTheExitButtonEndsWithStatusZero) {
    EXPECT_EXIT(start_window_and([](QMainWindow& window) {
                    if (window.objectName() != "MainWindow" ||
                        window.findChild<QWidget*>("textBrowser") == nullptr ||
                        window.findChild<QWidget*>("pushButton") == nullptr)
                        std::_Exit(4);
                    click(window, "pushButton_2");
                    std::_Exit(5); // not reached when the button ends the program
                }),
                ::testing::ExitedWithCode(0), "");
}

TEST(Window, ClosingTheWindowEndsTheEventLoopWithStatusZero) {
    EXPECT_EXIT(start_window_and([](QMainWindow& window) { window.close(); }),
                ::testing::ExitedWithCode(0), "");
}

TEST(Window, StartedWithoutStandardStreamsStillRunsAndEnds) {
    EXPECT_EXIT(
        {
            close(0);
            close(1);
            close(2);
            start_window_and([](QMainWindow& window) {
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
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ") +
        LOGGER_WINDOW_BINARY + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("Logger_mark_2: cannot start: "), std::string::npos) << output;
}

} // namespace
