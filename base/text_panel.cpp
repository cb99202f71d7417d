#include "base/text_panel.h"

#include <iostream>
#include <utility>

namespace logger {
namespace {

// Where print_line keeps the lines of this thread's work, if anywhere.
thread_local KeptOutput* kept_output = nullptr;

} // namespace

void print_line(const std::string& line) {
    if (kept_output != nullptr)
        return kept_output->print(line);
    std::cout << line << '\n' << std::flush;
}

void TextPanel::print(const std::string& line) {
    std::cout << line << '\n' << std::flush;
}

KeptOutput::PrintedHere::PrintedHere(KeptOutput& output)
    : outer_(std::exchange(kept_output, &output)) {}

KeptOutput::PrintedHere::~PrintedHere() {
    kept_output = outer_;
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
