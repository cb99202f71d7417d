/*
 * Spends a fixed waiting budget in pauses that double up to a ceiling; restarting the pauses
 * leaves the spent budget spent.
 */
#include "base/brief_holds_win32.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace logger {

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds budget = 2000ms;
constexpr std::chrono::milliseconds first_pause = 10ms;
constexpr std::chrono::milliseconds longest_pause = 500ms;

} // namespace

BriefHolds::BriefHolds(Pause pause)
    : pause_(std::move(pause)), budget_(budget), next_pause_(first_pause) {}

void BriefHolds::restart_pauses() {
    next_pause_ = first_pause;
}

bool BriefHolds::pause() {
    if (budget_ <= 0ms)
        return false;
    // Refused to the end, the pauses run 10, 20, 40, 80, 160, 320, 500, 500 and a last 370 ms,
    // 2000 in all.
    const auto step = std::min(next_pause_, budget_);
    pause_(step);
    budget_ -= step;
    next_pause_ = std::min(next_pause_ * 2, longest_pause);
    return true;
}

void BriefHolds::sleep(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

} // namespace logger
