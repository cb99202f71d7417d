#pragma once

#include <string>

namespace logger {

// The three folders of a collection run; the window always uses these fixed ones.
struct RunFolders {
    std::string print_logs = "C:/Vandrel/PrintLogs";
    std::string time_estimation = "C:/Vandrel/Logs/TimeEstimationLogs";
    std::string output = "C:/output/";
};

// Refuses folders with which a run would empty what it reads: an output folder that is, holds
// or lies inside the print-log or the time-estimation folder, however the paths are spelled
// (links, "..", and on Windows letter case, "\\?\" and 8.3 names). Throws std::invalid_argument
// naming both folders, for example "cannot use 'C:/Vandrel' as the output folder: it holds the
// print-log folder 'C:/Vandrel/PrintLogs', and every run empties its output folder".
void check_run_folders(const RunFolders& folders);

} // namespace logger
