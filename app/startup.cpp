/*
 * Ends the program early on a fatal Qt message and normally through the event loop.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace logger {

namespace {

// The handler in place before ours; other messages are passed on to it.
QtMessageHandler qt_default_handler = nullptr;

void handle_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (qt_default_handler != nullptr)
            qt_default_handler(type, context, message);
        return;
    }
    std::fprintf(stderr, "Logger_mark_2: cannot start: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    // Ends at once, without destructors or atexit handlers, and before Qt can abort.
    std::_Exit(1);
}

} // namespace

void exit_on_qt_fatal() {
    qt_default_handler = qInstallMessageHandler(handle_qt_message);
}

void finish() {
    std::cout.flush();
    QCoreApplication::exit(0);
}

} // namespace logger
