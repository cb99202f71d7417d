#pragma once

#include <string>

#include "collect/job_record.h"
#include "collect/text_panel.h"

namespace logger {

// The three folders of a collection run; the window always uses these fixed ones.
struct RunFolders {
    std::string print_logs = "C:/Vandrel/PrintLogs";
    std::string time_estimation = "C:/Vandrel/Logs/TimeEstimationLogs";
    std::string output = "C:/output/";
};

// One collection run. The record list starts empty. A failure that the run does not handle
// ends it and is thrown on.
void logic(const RunFolders& folders, RecordList& log, TextPanel& panel);

} // namespace logger
