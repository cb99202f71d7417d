#pragma once

#include "base/date_time.h"

namespace logger {

// libzip turns the date of every archive member into local time. With TZ unset, the C library
// looks at the zone file again for each conversion; naming the default zone spares a
// file-system call per member. This writes the environment, which the C library does not guard
// against concurrent readers, so it runs once at start-up, before any thread exists. A TZ that
// the user set is kept.
void name_local_time_zone();

// The wall clock's local date and time now, as seconds since 1970-01-01 00:00:00 of the
// calendar (the form job logs' start times are read into).
Seconds local_calendar_now();

} // namespace logger
