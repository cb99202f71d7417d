#include "end_request.h"

#include <csignal>

namespace logger::testing {

void request_end_as_the_system_does() {
    std::raise(SIGTERM);
}

} // namespace logger::testing
