#include "time_zone.h"

namespace logger {

// Windows keeps the time zone in its settings, not in a file that each conversion looks at.
void name_local_time_zone() {}

} // namespace logger
