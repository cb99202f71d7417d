/*
 * Writes transcript lines to standard output, or records panel calls as pairs of kind and text for
 * a later replay in call order.
 */
#include "base/text_panel.h"

#include <iostream>

namespace logger {

void TextPanel::print(const std::string& line) {
    std::cout << line << '\n' << std::flush;
}

void KeptOutput::setPlainText(const std::string& text) {
    said_.emplace_back(Kind::set_plain_text, text);
}

void KeptOutput::append(const std::string& text) {
    said_.emplace_back(Kind::append, text);
}

void KeptOutput::print(const std::string& line) {
    said_.emplace_back(Kind::print, line);
}

// Only reads the record, so a second call repeats everything. Where a printed line ends up is for
// the given panel's own print to decide.
void KeptOutput::give_to(TextPanel& panel) const {
    for (const auto& [kind, text] : said_) {
        switch (kind) {
        case Kind::set_plain_text:
            panel.setPlainText(text);
            break;
        case Kind::append:
            panel.append(text);
            break;
        case Kind::print:
            panel.print(text);
            break;
        }
    }
}

} // namespace logger
