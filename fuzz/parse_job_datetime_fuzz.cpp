// The job date-time reader over arbitrary text. A text that is not a job date-time fails with
// std::invalid_argument; a text that is read names a calendar date-time whose fields, written
// back with the same numbers, read as the same second.
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "collect/durations.h"
#include "fuzz_support.h"

using namespace logger;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::input_text(data, size);
    Seconds seconds = 0;
    try {
        seconds = parse_job_datetime(text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    namespace chrono = std::chrono;
    const chrono::sys_seconds point{chrono::seconds{seconds}};
    const chrono::sys_days day = chrono::floor<chrono::days>(point);
    const chrono::year_month_day date{day};
    const chrono::hh_mm_ss time{point - day};
    char canonical[64];
    std::snprintf(canonical, sizeof canonical, "%04d-%u-%u__%lld-%lld-%lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    // The input may write the five short fields with a leading zero; without them it is the
    // canonical text.
    std::string unpadded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool field_start = i >= 5 && (text[i - 1] == '-' || text[i - 1] == '_');
        const bool padded = field_start && text[i] == '0' && i + 1 < text.size() &&
                            text[i + 1] >= '0' && text[i + 1] <= '9';
        if (!padded)
            unpadded += text[i];
    }
    if (unpadded != canonical)
        fuzz::finding("'" + text + "' was read as " + canonical);
    if (parse_job_datetime(canonical) != seconds)
        fuzz::finding(std::string("'") + canonical + "' reads differently");
    return 0;
}
