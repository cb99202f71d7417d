#pragma once

#include <optional>
#include <string>

namespace logger::testing {

// An environment variable set (or, with no value, unset) for as long as the object lives; what
// was there before is put back afterwards.
class EnvironmentSetting {
  public:
    EnvironmentSetting(std::string name, const std::optional<std::string>& value);
    ~EnvironmentSetting();
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

    // The variable's value now, or no value where it is unset.
    static std::optional<std::string> current(const std::string& name);

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

// Sets or unsets the variable, as the platform does it.
void set_environment(const std::string& name, const std::optional<std::string>& value);

} // namespace logger::testing
