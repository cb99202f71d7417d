#pragma once

#include <string>

namespace logger {

// The window's text panel as the collection run sees it. The Qt window, the command-line
// program and the tests each provide one; the core never reaches a widget directly.
class TextPanel {
  public:
    virtual ~TextPanel() = default;
    // Replaces the whole text.
    virtual void setPlainText(const std::string& text) = 0;
    // Adds the text as a new paragraph at the end.
    virtual void append(const std::string& text) = 0;
};

// Writes one line to standard output and flushes it, so that it shows in the console at once.
void print_line(const std::string& line);

} // namespace logger
