#pragma once

#include <cstddef>
#include <string>

#include "collect/progress_pacer.h"
#include "collect/run_observer.h"

namespace logger {

// A one-line progress indicator on standard error, drawn over itself: "job 12 of 3400", then
// the writing steps. The cursor rests at the start of the line, so that a line printed on
// standard output meanwhile (each is longer than the indicator) takes its place.
class TerminalProgress final : public RunObserver {
  public:
    void job_started(std::size_t job, std::size_t jobs) override;
    void writing_started(WritingStep step) override;

    // Blanks the indicator, so that what is printed next starts on an empty line.
    void clear();

  private:
    void draw(const std::string& text);

    std::size_t width_ = 0; // of the text drawn last; 0 when blank
    ProgressPacer pacer_{std::chrono::milliseconds(100)};
};

} // namespace logger
