#include "window/window_program.h"

#include <QApplication>
#include <QMainWindow>
#include <QStyle>

#include <exception>
#include <iostream>

#include "domain/job_record.h"
#include "startup/standard_streams.h"
#include "startup/stop_signals.h"
#include "startup/time_zone.h"
#include "window/collector_window.h"
#include "window/event_loop.h"
#include "window/focus_frame_style.h"

namespace logger {

int run_window_program(int argc, char* argv[]) {
    try {
        // Standard streams the process lacks go to the null device, before any file is opened
        // and takes their place.
        ensure_standard_streams();
        // The C library's time zone is named while no thread exists yet.
        name_local_time_zone();
        // The record list outlives every Qt object that refers to it.
        RecordList log;
        // Qt's fatal messages are reported from here on; the application object takes the
        // whole command line.
        report_qt_fatal_messages();
        QApplication app(argc, argv);
        // The application owns the style; the platform's own stays beneath it.
        QApplication::setStyle(new FocusFrameStyle(QApplication::style()->name()));
        // The system's requests to end are taken from here on; they outlive the window.
        const StopSignals stop_signals;
        CollectorWindow collector(log, stop_signals);
        collector.window().show();
        // The event loop's result is the exit status.
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::cerr << "Logger_mark_2: cannot start: " << e.what() << std::endl;
        return 1;
    }
}

} // namespace logger
