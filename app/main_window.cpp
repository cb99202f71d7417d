#include "main_window.h"

#include "startup.h"

namespace logger {

void connect_exit_button(Ui_MainWindow& ui) {
    QObject::connect(ui.pushButton_2, &QPushButton::clicked, [] { finish(); });
}

} // namespace logger
