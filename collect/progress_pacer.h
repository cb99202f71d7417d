#pragma once

#include <chrono>
#include <cstddef>

namespace logger {

// Decides which job numbers are worth showing, so that a display of "job N of M" costs little
// however fast the jobs go: the first and the last job, every job that reaches a new percent,
// and otherwise one job once the interval has passed since the last one shown.
class ProgressPacer {
  public:
    explicit ProgressPacer(std::chrono::milliseconds interval) : interval_(interval) {}

    // Whether job `job` of `jobs` is to be shown; when it is, it counts as shown now.
    bool due(std::size_t job, std::size_t jobs);

  private:
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds interval_;
    std::size_t shown_percent_ = 0;
    bool shown_any_ = false;
    Clock::time_point shown_at_{};
};

} // namespace logger
