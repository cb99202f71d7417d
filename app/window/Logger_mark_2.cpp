// The print-log collector's main window.

#include "window/window_program.h"

int main(int argc, char* argv[]) {
    return logger::run_window_program(argc, argv);
}
