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

#include <atomic>
#include <cstdio>
#include <string>

#include "end_request.h"
#include "run_hold.h"
#include "support/test_support.h"
#include "window/main_window.h"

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
    QMainWindow window;
    Ui_MainWindow ui;
    ui.setupUi(&window);
    window.show();
    logger::RunController& run = logger::connect_collect_button(
        ui, log, {folder + "/PrintLogs", folder + "/TimeEstimationLogs", folder + "/output"});
    logger::connect_exit_button(ui, run);
    const logger::StopSignals stop_signals;
    logger::connect_stop_signals(ui, stop_signals);

    std::atomic<bool> ended = false;
    const std::string print_logs = folder + "/PrintLogs";
    logger::testing::hold_before_opening(
        print_logs + "/" + logger::testing::listed_job_logs(print_logs).back(), ended);
    QObject::connect(ui.progressBar, &QProgressBar::valueChanged, &window, [&](int job) {
        if (ended || job < 1)
            return;
        ended = true;
        ended.notify_all();
        if (ui.pushButton->isEnabled())
            std::fputs("window_probe: the run is not under way\n", stderr);
        if (action == "exit")
            ui.pushButton_2->click();
        else if (action == "terminate")
            logger::testing::request_end_as_the_system_does();
        else
            window.close();
    });
    ui.pushButton->click();

    const int status = QApplication::exec();
    std::fputs(ui.textBrowser->toPlainText().toUtf8().constData(), stdout);
    return status;
}
