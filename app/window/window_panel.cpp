#include "window/window_panel.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace logger {

void WindowPanel::setPlainText(const std::string& text) {
    browser_.setPlainText(QString::fromStdString(text));
}

// QTextBrowser::append would take text that looks like markup for rich text, and a job log's
// line would show as formatting and live links. The text goes in as typed text instead, in a
// paragraph of its own; a line feed in it starts a new paragraph, as append does.
void WindowPanel::append(const std::string& text) {
    QScrollBar& bar = *browser_.verticalScrollBar();
    const bool at_bottom = bar.value() >= bar.maximum();
    QTextCursor cursor(browser_.document());
    cursor.movePosition(QTextCursor::End);
    // One edit, so that the panel changes once per text, as with append.
    cursor.beginEditBlock();
    if (!browser_.document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(QString::fromStdString(text));
    cursor.endEditBlock();
    // Keep following the end, as append does.
    if (at_bottom)
        bar.setValue(bar.maximum());
}

} // namespace logger
