// The print-log collector's main window.

#include <QApplication>
#include <QMainWindow>

#include <exception>
#include <iostream>

#include "collect/job_record.h"
#include "startup/time_zone.h"
#include "window/event_loop.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
    try {
        // Standard streams the process lacks go to the null device, before any file is opened
        // and takes their place.
        logger::ensure_standard_streams();
        // The C library's time zone is named while no thread exists yet.
        logger::name_local_time_zone();
        // The record list outlives every Qt object that refers to it.
        logger::RecordList log;
        // Qt's fatal messages are reported from here on; the application object takes the
        // whole command line.
        logger::report_qt_fatal_messages();
        QApplication app(argc, argv);
        // The main window with its form (Ui_MainWindow, compiled in from output.ui), shown.
        QMainWindow MainWindow;
        Ui_MainWindow ui;
        ui.setupUi(&MainWindow);
        // Its title names the tool and its version; its icon is the tool's.
        logger::name_main_window(MainWindow);
        MainWindow.show();
        // pushButton starts a collection run over the fixed folders, on a thread of its own.
        logger::RunController& run = logger::connect_collect_button(ui, log);
        // pushButton_2 ends the program, after stopping a run under way; so does the system's
        // request to end it, such as the closing of its console window.
        logger::connect_exit_button(ui, run);
        logger::StopSignals stop_signals;
        logger::connect_stop_signals(ui, stop_signals);
        // The event loop's result is the exit status.
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::cerr << "Logger_mark_2: cannot start: " << e.what() << std::endl;
        return 1;
    }
}
