// The print-log collector's main window.

#include <QApplication>
#include <QMainWindow>

#include <exception>
#include <iostream>

#include "collect/job_record.h"
#include "main_window.h"
#include "startup.h"
#include "time_zone.h"

int main(int argc, char* argv[]) {
    try {
        // 1. Standard streams the process lacks go to the null device.
        logger::ensure_standard_streams();
        // The C library's time zone is named while no thread exists yet.
        logger::name_local_time_zone();
        // 2. The form, Ui_MainWindow, is compiled into the program.
        // 3. The record list exists before any Qt object.
        logger::RecordList log;
        // 4. The application object, from the whole command line.
        logger::report_qt_fatal_messages();
        QApplication app(argc, argv);
        // 5. to 7. The main window, the form built into it, shown.
        QMainWindow MainWindow;
        Ui_MainWindow ui;
        ui.setupUi(&MainWindow);
        MainWindow.show();
        // 8. pushButton starts a collection run over the fixed folders, on a thread of its own.
        logger::RunController& run = logger::connect_collect_button(ui, log);
        // 9. pushButton_2 ends the program, after stopping a run under way.
        logger::connect_exit_button(ui, run);
        // 10. The event loop's result is the exit status.
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::cerr << "Logger_mark_2: cannot start: " << e.what() << std::endl;
        return 1;
    }
}
