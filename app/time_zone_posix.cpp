#include "time_zone.h"

#include <cstdlib>

namespace logger {

void name_local_time_zone() {
    // The zone file that the C library reads when TZ is unset.
    if (std::getenv("TZ") == nullptr)
        setenv("TZ", ":/etc/localtime", 0);
}

} // namespace logger
