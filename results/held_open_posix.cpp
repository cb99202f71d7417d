#include "results/held_open.h"

namespace logger {

// POSIX file locks are advisory: an open file never refuses a writer.
bool held_open_elsewhere(const std::string&) {
    return false;
}

} // namespace logger
