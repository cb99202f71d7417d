#pragma once

#include <xlsxwriter.h>

#include <string>

namespace logger::workbook {

// The workbook library's handle: closed (written) on request, freed unwritten otherwise.
class WorkbookHandle {
  public:
    // Opens the workbook that the library writes to `file` (its own name for it) and that
    // failures name by `path`; the library's temporary files go to temporary_folder.
    WorkbookHandle(const std::string& file, const std::string& temporary_folder,
                   const std::string& path);
    ~WorkbookHandle();
    WorkbookHandle(const WorkbookHandle&) = delete;
    WorkbookHandle& operator=(const WorkbookHandle&) = delete;

    lxw_workbook* get() const { return workbook_; }

    // A sheet printed at its normal size; for a table somewhat too wide for that, across the
    // page with every column on one page; for one far too wide (the jobs' sixteen columns),
    // across the page at a scale that keeps the text legible (Calibri 11 at 75 %, above 8 pt),
    // its first column (the job's name) repeated on every page, as its header row is. Every page
    // says below which sheet it belongs to and which page of how many it is.
    enum class Printed { normal_size, one_page_wide, legible_wide };
    lxw_worksheet* add_sheet(const char* name, Printed printed);

    // Writes the package. A failure of the file system (a full disk, say) keeps the system's
    // reason, as the statistics file's does.
    void close();

    void check(lxw_error error) const;

  private:
    lxw_workbook* workbook_ = nullptr;
    std::string temporary_folder_;
    const std::string& path_;
};

} // namespace logger::workbook
