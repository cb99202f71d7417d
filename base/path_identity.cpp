/*
 * Compares text only, so both paths must already come from comparable_path; equal paths count as
 * inside.
 */
#include "base/path_identity.h"

namespace logger {

bool lies_within(const std::string& inner, const std::string& outer) {
    if (!inner.starts_with(outer))
        return false;
    return inner.size() == outer.size() || outer.ends_with('/') || inner[outer.size()] == '/';
}

} // namespace logger
