/*
 * Compares the output folder with each of the two folders a run reads and throws at the first
 * overlap. The print-log folder is checked first, so it is the one named when both overlap.
 */
#include "collect/run_folders.h"

#include <stdexcept>

#include "base/path_identity.h"

namespace logger {
namespace {

void check_apart(const std::string& output, const std::string& input, const char* input_kind) {
    const std::string output_place = comparable_path(output);
    const std::string input_place = comparable_path(input);
    // Equality comes first, so that equal places read "it is" whatever lies_within answers for
    // them. Swapping its arguments tells the output holding the input from the output lying inside
    // it.
    const char* how = output_place == input_place              ? "it is"
                      : lies_within(input_place, output_place) ? "it holds"
                      : lies_within(output_place, input_place) ? "it lies inside"
                                                               : nullptr;
    if (how != nullptr)
        throw std::invalid_argument("cannot use '" + output + "' as the output folder: " + how +
                                    " the " + input_kind + " folder '" + input +
                                    "', and every run empties its output folder");
}

} // namespace

void check_run_folders(const RunFolders& folders) {
    check_apart(folders.output, folders.print_logs, "print-log");
    check_apart(folders.output, folders.time_estimation, "time-estimation");
}

} // namespace logger
