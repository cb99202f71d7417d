#pragma once

#include <string>
#include <vector>

namespace logger::testing {

struct ZipMember {
    std::string name;
    std::string content;
};

// Writes a zip archive at path (replacing any file there) holding the members in order,
// compressed as libzip does by default.
void write_zip(const std::string& path, const std::vector<ZipMember>& members);

// The content of one member of the zip archive at path; throws when there is none.
std::string read_zip_member(const std::string& path, const std::string& member);

} // namespace logger::testing
