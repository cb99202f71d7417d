#include "window/event_loop.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace logger {

namespace {

QtMessageHandler qt_default_handler = nullptr;

// Set by the first pass of the event loop; fatal messages may come from any thread.
std::atomic<bool> event_loop_runs{false};

void handle_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (qt_default_handler != nullptr)
            qt_default_handler(type, context, message);
        return;
    }
    const QByteArray text = message.toLocal8Bit();
    if (!event_loop_runs) {
        std::fprintf(stderr, "Logger_mark_2: cannot start: %s\n", text.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Qt aborts the process when this returns.
    std::fprintf(stderr, "Logger_mark_2: fatal error: %s\n", text.constData());
    std::fflush(stderr);
}

// Called when the application object is created: the call queued here runs once its event
// loop does.
void watch_for_event_loop() {
    QTimer::singleShot(0, [] { event_loop_runs = true; });
}

} // namespace

void report_qt_fatal_messages() {
    qt_default_handler = qInstallMessageHandler(handle_qt_message);
    qAddPreRoutine(watch_for_event_loop);
}

void finish() {
    std::cout.flush();
    QCoreApplication::exit(0);
}

} // namespace logger
