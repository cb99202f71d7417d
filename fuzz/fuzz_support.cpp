#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace logger::fuzz {
namespace {

class WorkFolder {
  public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "logger-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            finding("cannot make the fuzzer's temp folder");
        path_ = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace

const std::string& work_folder() {
    static const WorkFolder folder;
    return folder.path();
}

void write_bytes(const std::string& path, const std::string& bytes) {
    // A new file each time: ext4 flushes a file truncated and written again when it is closed,
    // which would make every input wait for the disk.
    unlink(path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        finding("cannot write " + path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        finding("cannot write " + path);
}

void finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace logger::fuzz
