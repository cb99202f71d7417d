#pragma once

#include <string>

#include "base/date_time.h"

namespace logger::workbook {

// A duration as a signed count of hours, minutes and seconds, as a duration cell would show it
// were a spreadsheet to hold negative ones: the statistics file writes a negative total as days
// and a time of day below zero, which reads as anything but the total.
//   -6388 -> "-1:46:28"   ("-1 day, 22:13:32" in the statistics file)
//   93907 -> "26:05:07"
//   0     -> "0:00:00"
std::string signed_time_text(Seconds seconds);

} // namespace logger::workbook
