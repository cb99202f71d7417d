#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/text_panel.h"

namespace logger::testing {

// A folder under the system's temp folder, removed with everything in it when it goes out of
// scope. path() is UTF-8 text, joined with "/" like the paths of the system.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + relative
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file (creating its parent folders) and returns its path.
    std::string write(const std::string& relative, const std::string& content) const;
    // Creates a folder (and its parents) and returns its path.
    std::string mkdir(const std::string& relative) const;

  private:
    std::string path_;
};

// Sets a folder's modification time to `age` before now (zero: now), as if it was last changed
// then. Works for folders on every platform.
void set_modified_ago(const std::string& folder, std::chrono::seconds age);

// The job logs of a print-log folder (entries holding ".log"), in listing order.
std::vector<std::string> listed_job_logs(const std::string& print_logs);

// Files elsewhere on the disk, beside a tree under test: where a link followed by mistake would
// lead a removal. The second checks that they are there still, as laid out.
void lay_out_elsewhere(const TempFolder& root);
void expect_elsewhere_untouched(const TempFolder& root);

// Reads a whole file as bytes.
std::string read_file(const std::string& path);

// Every file below a folder, by relative path with "/" between names, with its content.
std::map<std::string, std::string> tree(const std::string& folder);

// Every "{root}" in text replaced by the root folder's path: expected messages name files under
// a temporary folder.
std::string at_root(std::string text, const TempFolder& root);

// A text panel that records what it shows, and every operation in order.
class RecordingPanel final : public TextPanel {
  public:
    void setPlainText(const std::string& text) override;
    void append(const std::string& text) override;

    // The panel's text: paragraphs joined by "\n".
    std::string text() const;
    // Every operation as "set: text" or "append: text".
    std::vector<std::string> operations;

  private:
    std::vector<std::string> paragraphs_;
};

} // namespace logger::testing
