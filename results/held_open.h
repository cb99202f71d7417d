#pragma once

#include <string>

namespace logger {

// True when another program (a spreadsheet, typically) holds the file open and refuses
// writers. Always false where the platform has no such locks.
bool held_open_elsewhere(const std::string& path);

} // namespace logger
