/*
 * Checks that check_library_call stays silent on the library's success code and otherwise throws a
 * std::runtime_error whose text joins the workbook's path with the library's reason.
 */
#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <stdexcept>
#include <string>

#include "results/workbook/library_call.h"
#include "support/expect_throw.h"

namespace logger::workbook {
namespace {

const std::string workbook = "C:/Vandrel/Output/statistics.xlsx";

TEST(CheckLibraryCall, LetsASuccessPass) {
    EXPECT_NO_THROW(check_library_call(LXW_NO_ERROR, workbook));
}

// Whichever call refused, the message names the workbook and gives the library's reason.
TEST(CheckLibraryCall, ARefusalNamesTheWorkbookWithTheLibrarysReason) {
    for (const lxw_error error : {LXW_ERROR_MEMORY_MALLOC_FAILED, LXW_ERROR_SHEETNAME_ALREADY_USED,
                                  LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE}) {
        // The expected message differs per code, so the trace tells which of the codes was being
        // checked when an expectation fails.
        SCOPED_TRACE(lxw_strerror(error));
        EXPECT_THROW_MSG(check_library_call(error, workbook), std::runtime_error,
                         "cannot write '" + workbook + "': " + lxw_strerror(error));
    }
}

} // namespace
} // namespace logger::workbook
