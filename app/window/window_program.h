#pragma once

namespace logger {

// Logger_mark_2 from start to end, as its main runs it: the start-up steps, the application
// object (which takes the whole command line, "-platform offscreen" for one), the collector
// window over the fixed folders, shown, and the event loop. Returns the exit status: 0 once
// pushButton_2, the closing of the window or the system's request to end has ended the program;
// 1 when it cannot start, with "Logger_mark_2: cannot start: ..." on standard error.
int run_window_program(int argc, char* argv[]);

} // namespace logger
