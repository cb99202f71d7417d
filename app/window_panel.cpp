/*
 * Hands the core's UTF-8 text to the browser as a QString, replacing or appending.
 */
#include "window_panel.h"

namespace logger {

void WindowPanel::setPlainText(const std::string& text) {
    browser_.setPlainText(QString::fromStdString(text));
}

void WindowPanel::append(const std::string& text) {
    browser_.append(QString::fromStdString(text));
}

} // namespace logger
