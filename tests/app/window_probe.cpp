// window_probe FOLDER ACTION: the main window, offscreen, collecting from FOLDER/PrintLogs and
// FOLDER/TimeEstimationLogs into FOLDER/output. It starts a collection run and, as soon as the
// run shows its first job, ends the program by ACTION while the run is under way: "exit" clicks
// pushButton_2, "close" closes the main window. The exit status is the event loop's result;
// when the event loop has ended, the text panel's text is printed on standard output.

#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

#include <cstdio>
#include <string>

#include "main_window.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: window_probe FOLDER exit|close\n", stderr);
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

    QObject::connect(ui.progressBar, &QProgressBar::valueChanged, &window, [&](int job) {
        static bool ended = false;
        if (ended || job < 1)
            return;
        ended = true;
        if (ui.pushButton->isEnabled())
            std::fputs("window_probe: the run is not under way\n", stderr);
        if (action == "exit")
            ui.pushButton_2->click();
        else
            window.close();
    });
    ui.pushButton->click();

    const int status = QApplication::exec();
    std::fputs(ui.textBrowser->toPlainText().toUtf8().constData(), stdout);
    return status;
}
