/*
 * Changes the process's environment through the POSIX calls.
 */
#include <stdlib.h>

#include "support/environment.h"

namespace logger::testing {

void set_environment(const std::string& name, const std::optional<std::string>& value) {
    // An empty text counts as a value: the variable is then set, but empty.
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace logger::testing
