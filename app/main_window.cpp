#include "main_window.h"

#include <exception>

#include "startup.h"
#include "window_panel.h"

namespace logger {

void connect_collect_button(Ui_MainWindow& ui, RecordList& log, const RunFolders& folders) {
    QObject::connect(ui.pushButton, &QPushButton::clicked, [&ui, &log, folders] {
        WindowPanel panel(*ui.textBrowser);
        // Qt is not exception-safe: nothing may leave a signal handler.
        try {
            logic(folders, log, panel);
        } catch (const std::exception& e) {
            panel.append(std::string("Error: ") + e.what());
        } catch (...) {
            panel.append("Error: the collection failed for an unknown reason");
        }
    });
}

void connect_exit_button(Ui_MainWindow& ui) {
    QObject::connect(ui.pushButton_2, &QPushButton::clicked, [] { finish(); });
}

} // namespace logger
