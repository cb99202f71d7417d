#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text_panel.h"

namespace logger::fuzz {

// The input as bytes.
inline std::string input_text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A folder of its own under the system's temp folder, made on first use and removed when the
// process ends normally; every input of one process reuses it.
const std::string& work_folder();

// Writes the bytes to a new file at path, removing what was there first. A failure aborts: it is
// the fuzzer's own.
void write_bytes(const std::string& path, const std::string& bytes);

// A text panel that shows nothing.
class SilentPanel final : public TextPanel {
  public:
    void setPlainText(const std::string&) override {}
    void append(const std::string&) override {}
};

// Stops the process with a message; libFuzzer keeps the input that got here as a finding.
[[noreturn]] void finding(const std::string& what);

} // namespace logger::fuzz
