#pragma once

// What the benchmark tools that time a collection run in process share.

#include <algorithm>
#include <string>
#include <vector>

#include "base/text_panel.h"

namespace logger::bench {

// A panel that shows nothing, so that only the run is timed.
class SilentPanel final : public TextPanel {
  public:
    void setPlainText(const std::string&) override {}
    void append(const std::string&) override {}
};

// The middle value (the upper one of an even count).
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace logger::bench
