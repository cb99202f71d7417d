/*
 * Overwrites one line on standard error, using '\r' to return to its start. width_ carries the
 * length of the last text from draw() to the next draw() or clear().
 */
#include "command_line/terminal_progress.h"

#include <iostream>

namespace logger {

void TerminalProgress::job_started(std::size_t job, std::size_t jobs) {
    if (pacer_.due(job, jobs))
        draw(job_text(job, jobs));
}

void TerminalProgress::writing_started(WritingStep step) {
    draw(writing_text(step));
}

void TerminalProgress::clear() {
    if (width_ == 0)
        return;
    std::cerr << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}

void TerminalProgress::draw(const std::string& text) {
    std::string line = text;
    // A 10-character text after a 15-character one gets 5 spaces, or the old ending would stay
    // visible.
    if (line.size() < width_)
        line.append(width_ - line.size(), ' ');
    std::cerr << line << '\r' << std::flush;
    width_ = text.size();
}

} // namespace logger
