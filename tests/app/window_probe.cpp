// window_probe FOLDER ACTION: the main window, offscreen, collecting from FOLDER/PrintLogs and
// FOLDER/TimeEstimationLogs into FOLDER/output. It starts a collection run and, as soon as the
// run shows its first job, ends the program by ACTION while the run is under way: "exit" clicks
// pushButton_2, "close" closes the main window, "terminate" asks the program to end as the system
// does (SIGTERM, or on Windows the closing of its console). The exit status is the event loop's
// result; when the event loop has ended, the text panel's text is printed on standard output. The
// run cannot end before that: it is held before it reads the last job log until then.

#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

#include <atomic>
#include <cstdio>
#include <string>

#include "end_request.h"
#include "run_hold.h"
#include "startup/stop_signals.h"
#include "support/test_support.h"
#include "widget_by_name.h"
#include "window/collector_window.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: window_probe FOLDER exit|close|terminate\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string action = argv[2];
    qputenv("QT_QPA_PLATFORM", "offscreen");

    logger::RecordList log;
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    const logger::StopSignals stop_signals;
    logger::CollectorWindow collector(
        log, stop_signals,
        {folder + "/PrintLogs", folder + "/TimeEstimationLogs", folder + "/output"});
    QMainWindow& window = collector.window();
    window.show();
    auto& collect_button = logger::testing::widget<QPushButton>(window, "pushButton");
    auto& exit_button = logger::testing::widget<QPushButton>(window, "pushButton_2");
    auto& progress = logger::testing::widget<QProgressBar>(window, "progressBar");
    auto& panel = logger::testing::widget<QTextBrowser>(window, "textBrowser");

    std::atomic<bool> ended = false;
    const std::string print_logs = folder + "/PrintLogs";
    logger::testing::hold_before_opening(
        print_logs + "/" + logger::testing::listed_job_logs(print_logs).back(), ended);
    QObject::connect(&progress, &QProgressBar::valueChanged, &window, [&](int job) {
        if (ended || job < 1)
            return;
        ended = true;
        ended.notify_all();
        if (collect_button.isEnabled())
            std::fputs("window_probe: the run is not under way\n", stderr);
        if (action == "exit")
            exit_button.click();
        else if (action == "terminate")
            logger::testing::request_end_as_the_system_does();
        else
            window.close();
    });
    collect_button.click();

    const int status = QApplication::exec();
    std::fputs(panel.toPlainText().toUtf8().constData(), stdout);
    return status;
}
