#pragma once

namespace logger {

// libzip turns the date of every archive member into local time. With TZ unset, the C library
// looks at the zone file again for each conversion; naming the default zone spares a
// file-system call per member. This writes the environment, which the C library does not guard
// against concurrent readers, so it runs once at start-up, before any thread exists. A TZ that
// the user set is kept.
void name_local_time_zone();

} // namespace logger
