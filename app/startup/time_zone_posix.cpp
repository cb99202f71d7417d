#include "startup/time_zone.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace logger {

void name_local_time_zone() {
    // The zone file that the C library reads when TZ is unset.
    if (std::getenv("TZ") == nullptr)
        setenv("TZ", ":/etc/localtime", 0);
}

Seconds local_calendar_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second counts as its minute's last.
    return calendar_seconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, std::min(local.tm_sec, 59))
        .value_or(0);
}

} // namespace logger
