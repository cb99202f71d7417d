// Started by the Qt fatal-message tests, with the start-up's report of fatal messages in place:
// sends a Qt fatal message at the stage that its argument names ("before-application",
// "before-event-loop" or "in-event-loop").

#include <QCoreApplication>
#include <QTimer>

#include <string_view>

#include "window/event_loop.h"

#include <sys/resource.h>

int main(int argc, char* argv[]) {
    // The abort that ends a fatal message in the event loop leaves no core file behind.
    const rlimit no_core_file{0, 0};
    setrlimit(RLIMIT_CORE, &no_core_file);

    const std::string_view stage = argc > 1 ? argv[1] : "";
    logger::report_qt_fatal_messages();
    if (stage == "before-application")
        qFatal("probe: %s", "no application yet");
    QCoreApplication app(argc, argv);
    if (stage == "before-event-loop")
        qFatal("probe: %s", "no event loop yet");
    QTimer::singleShot(0, [] { qFatal("probe: %s", "the event loop runs"); });
    return QCoreApplication::exec();
}
