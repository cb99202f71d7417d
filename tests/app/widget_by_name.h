#pragma once

#include <QMainWindow>

#include <stdexcept>
#include <string>

namespace logger::testing {

// A widget of the main window by its object name, as an operator's script finds it:
//   widget<QPushButton>(window, "pushButton").click();
// Throws std::runtime_error when the window has no such widget of that type.
template <typename Widget> Widget& widget(QMainWindow& window, const char* name) {
    auto* found = window.findChild<Widget*>(name);
    if (found == nullptr)
        throw std::runtime_error(std::string("no widget ") + name);
    return *found;
}

} // namespace logger::testing
