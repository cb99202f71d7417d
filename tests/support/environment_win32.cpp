#include <stdlib.h>

#include "support/environment.h"

namespace logger::testing {

void set_environment(const std::string& name, const std::optional<std::string>& value) {
    // The empty text unsets the variable: Windows keeps no empty ones.
    _putenv_s(name.c_str(), value.value_or("").c_str());
}

} // namespace logger::testing
