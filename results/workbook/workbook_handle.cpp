/*
 * Holds one libxlsxwriter workbook from opening until it is closed or dropped. Sheets are added in
 * between, close() writes the package, and the destructor frees a workbook that close() never
 * took. Library errors go through check, which adds the path.
 */
#include "results/workbook/workbook_handle.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/file_error.h"
#include "results/workbook/library_call.h"

namespace logger::workbook {

// path_ is a reference, so the caller's string must outlive the handle.
WorkbookHandle::WorkbookHandle(const std::string& file, const std::string& temporary_folder,
                               const std::string& path)
    : temporary_folder_(temporary_folder), path_(path) {
    lxw_workbook_options options = {};
    // Each row goes to a temporary file as soon as the next one starts.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = temporary_folder_.data();
    workbook_ = workbook_new_opt(file.c_str(), &options);
    if (workbook_ == nullptr)
        check_library_call(LXW_ERROR_MEMORY_MALLOC_FAILED, path_);
}

WorkbookHandle::~WorkbookHandle() {
    if (workbook_ != nullptr)
        lxw_workbook_free(workbook_);
}

lxw_worksheet* WorkbookHandle::add_sheet(const char* name, Printed printed) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, name);
    if (sheet == nullptr)
        throw std::runtime_error("cannot write '" + path_ + "': no sheet '" + name + "'");
    check(worksheet_set_footer(sheet, "&C&A, page &P of &N"));
    if (printed != Printed::normal_size)
        worksheet_set_landscape(sheet);
    // One page across; the 0 leaves the number of pages down open.
    if (printed == Printed::one_page_wide)
        worksheet_fit_to_pages(sheet, 1, 0);
    if (printed == Printed::legible_wide) {
        worksheet_set_print_scale(sheet, 75);
        check(worksheet_repeat_columns(sheet, 0, 0));
    }
    return sheet;
}

void WorkbookHandle::close() {
    // Cleared first, so that a value left by an earlier call is not taken for this failure's
    // reason.
    errno = 0;
    // workbook_close frees the workbook even when it fails, so the member is emptied first and the
    // destructor cannot free it again.
    const lxw_error error = workbook_close(std::exchange(workbook_, nullptr));
    const int system_error = errno;
    if (system_error != 0 &&
        (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE ||
         error == LXW_ERROR_ZIP_FILE_OPERATION))
        throw FileError("cannot write", path_,
                        std::error_code(system_error, std::generic_category()));
    check(error);
}

void WorkbookHandle::check(lxw_error error) const {
    check_library_call(error, path_);
}

} // namespace logger::workbook
