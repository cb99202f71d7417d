/*
 * Gives an environment variable a value for an object's lifetime: the constructor saves the old
 * value before overwriting it, and the destructor writes it back.
 */
#include "support/environment.h"

#include <cstdlib>
#include <utility>

namespace logger::testing {

// Reading saved_ uses name_, so name_ must stay declared before it.
EnvironmentSetting::EnvironmentSetting(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), saved_(current(name_)) {
    set_environment(name_, value);
}

EnvironmentSetting::~EnvironmentSetting() {
    set_environment(name_, saved_);
}

std::optional<std::string> EnvironmentSetting::current(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

} // namespace logger::testing
