#include "startup/time_zone.h"

#include <windows.h>

namespace logger {

// Windows keeps the time zone in its settings, not in a file that each conversion looks at.
void name_local_time_zone() {}

Seconds local_calendar_now() {
    SYSTEMTIME local;
    GetLocalTime(&local);
    return calendar_seconds(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute,
                            local.wSecond)
        .value_or(0);
}

} // namespace logger
