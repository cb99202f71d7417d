#pragma once

#include <memory>
#include <string>

namespace logger {

// While it lives, the calling thread formats numbers with a decimal point whatever the
// process's locale says: the workbook library writes numbers with the C library's printf, and
// a decimal comma there would corrupt the workbook. Other threads are not affected.
class ClassicNumbers {
  public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers&) = delete;
    ClassicNumbers& operator=(const ClassicNumbers&) = delete;

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

// The name under which the workbook library, which opens files with the C library's narrow
// functions, reaches an existing file or folder (UTF-8 path). Throws std::runtime_error naming
// the path when there is none.
std::string library_path(const std::string& path);

} // namespace logger
