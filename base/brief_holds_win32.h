#pragma once

// Virus scanners, search indexers and cloud-sync clients open a file for a moment after it is
// written or listed. What such a hold refuses is tried again after a pause, 10 ms at first and
// twice as long each time up to 500 ms, until it passes or the budget of 2 s in all is spent.

#include <chrono>
#include <functional>

namespace logger {

class BriefHolds {
  public:
    using Pause = std::function<void(std::chrono::milliseconds)>;

    // Each pause is spent through `pause`: by default the thread sleeps; removal's tests script
    // it. One budget serves every wait made through this object.
    explicit BriefHolds(Pause pause = sleep);

    // Makes the attempt, and again after each pause while `transient` says its result may pass
    // (never of a success) and the budget lasts; gives the last result. The pauses start again
    // at 10 ms; the budget goes on from what earlier waits left.
    //   waited_out([&] { return MoveFileExW(...) ? ERROR_SUCCESS : GetLastError(); },
    //              [](DWORD error) { return error == ERROR_SHARING_VIOLATION; })
    template <typename Attempt, typename Transient>
    auto waited_out(Attempt attempt, Transient transient) {
        restart_pauses();
        for (;;) {
            auto result = attempt();
            if (!transient(result) || !pause())
                return result;
        }
    }

    // For a caller that tries again on its own: the pauses start again at 10 ms.
    void restart_pauses();
    // Waits out the next pause, cut short at what is left of the budget; false, without a wait,
    // once the budget is spent.
    bool pause();

  private:
    static void sleep(std::chrono::milliseconds duration);

    Pause pause_;
    std::chrono::milliseconds budget_;
    std::chrono::milliseconds next_pause_;
};

} // namespace logger
