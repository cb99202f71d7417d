#pragma once

#include "collect/collection_run.h"
#include "ui_output.h"

namespace logger {

// pushButton runs a collection over the folders into the record list. A failed run appends
// "Error: " and its message to the text panel; the window stays usable.
void connect_collect_button(Ui_MainWindow& ui, RecordList& log,
                            const RunFolders& folders = RunFolders());

// pushButton_2 ends the program.
void connect_exit_button(Ui_MainWindow& ui);

} // namespace logger
