#pragma once

#include <string>

namespace logger {

// A path in the one form that tells whether two paths name the same place, or one lies inside
// the other: absolute, "." and ".." resolved, links followed as far as the path exists, with "/"
// between names and no "/" at the end (except at a root). On Windows also without the "\\?\"
// prefix, 8.3 names in their long form, and in capitals, since letter case names no other
// folder there. For comparing only, never for opening.
//   "/data/logs/../output/"  -> "/data/output"
//   "C:\vandrel\PRINTL~1\."  -> "C:/VANDREL/PRINTLOGS"             (Windows)
//   "\\?\C:\Vandrel\x"       -> "C:/VANDREL/X"
std::string comparable_path(const std::string& path);

// Whether the place `inner` is the place `outer` or lies inside it, both in comparable form:
// "/a/b" lies in "/a" and in "/", not in "/ab".
bool lies_within(const std::string& inner, const std::string& outer);

} // namespace logger
