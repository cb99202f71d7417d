#include "results/workbook/signed_time.h"

#include <cstdio>

namespace logger::workbook {

std::string signed_time_text(Seconds seconds) {
    // Unsigned, so that the most negative count has a magnitude too.
    const auto magnitude = seconds < 0 ? 0 - static_cast<unsigned long long>(seconds)
                                       : static_cast<unsigned long long>(seconds);
    char text[40];
    std::snprintf(text, sizeof text, "%s%llu:%02llu:%02llu", seconds < 0 ? "-" : "",
                  magnitude / 3600, magnitude / 60 % 60, magnitude % 60);
    return text;
}

} // namespace logger::workbook
