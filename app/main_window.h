#pragma once

#include "ui_output.h"

namespace logger {

// pushButton_2 ends the program.
void connect_exit_button(Ui_MainWindow& ui);

} // namespace logger
