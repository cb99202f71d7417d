#include "startup.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace logger {

void ensure_standard_streams() {
#ifdef _WIN32
    const struct {
        DWORD handle;
        FILE* stream;
        const char* mode;
    } streams[] = {{STD_INPUT_HANDLE, stdin, "r"},
                   {STD_OUTPUT_HANDLE, stdout, "w"},
                   {STD_ERROR_HANDLE, stderr, "w"}};
    for (const auto& s : streams) {
        const HANDLE handle = GetStdHandle(s.handle);
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
            if (std::freopen("NUL", s.mode, s.stream) == nullptr)
                continue;
        }
    }
#else
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open() takes the lowest free descriptor, which is this one.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened != -1) {
            dup2(opened, fd);
            close(opened);
        }
    }
#endif
}

namespace {

QtMessageHandler qt_default_handler = nullptr;

void handle_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (qt_default_handler != nullptr)
            qt_default_handler(type, context, message);
        return;
    }
    std::fprintf(stderr, "Logger_mark_2: cannot start: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void exit_on_qt_fatal() {
    qt_default_handler = qInstallMessageHandler(handle_qt_message);
}

void finish() {
    std::cout.flush();
    std::exit(0);
}

} // namespace logger
