#pragma once

#include <string>

#include "collect/collection_run.h"
#include "support/test_support.h"

namespace logger::testing {

// The folders of a run laid out under a temp folder: "PrintLogs", "TimeEstimationLogs" and the
// output folder.
inline RunFolders folders_under(const TempFolder& root, const std::string& output = "output") {
    return {root / "PrintLogs", root / "TimeEstimationLogs", root / output};
}

} // namespace logger::testing
