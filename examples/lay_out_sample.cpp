// Lays the sample archive out as the printer's PC holds it: the print-log and time-estimation
// folders at their fixed paths below a demo folder, every "*.pcbjc" folder of the sample
// turned into the zip job archive it stands for. Given the two folders instead of a demo
// folder, it lays the sample out into them (a test's temp folders, on any platform).
//
//   lay_out_sample SAMPLE_DIR DEMO_DIR
//   lay_out_sample SAMPLE_DIR PRINT_LOGS_DIR TIME_ESTIMATION_DIR

#include <zip.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

void zip_folder(const fs::path& folder, const fs::path& archive) {
    int error = 0;
    zip_t* zip = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (zip == nullptr)
        throw std::runtime_error("cannot create '" + archive.string() + "'");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string member = entry.path().lexically_relative(folder).generic_string();
        zip_source_t* source = zip_source_file(zip, entry.path().string().c_str(), 0, -1);
        if (source == nullptr || zip_file_add(zip, member.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add '" + member + "' to '" + archive.string() + "'");
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write '" + archive.string() + "'");
    }
}

void lay_out(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory() && entry.path().extension() == ".pcbjc")
            zip_folder(entry.path(), target);
        else if (entry.is_directory())
            lay_out(entry.path(), target);
        else
            fs::copy_file(entry.path(), target);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: lay_out_sample SAMPLE_DIR DEMO_DIR\n"
                     "       lay_out_sample SAMPLE_DIR PRINT_LOGS_DIR TIME_ESTIMATION_DIR\n";
        return 2;
    }
    try {
        const fs::path sample = argv[1];
        if (argc == 4) {
            lay_out(sample / "PrintLogs", argv[2]);
            lay_out(sample / "TimeEstimationLogs", argv[3]);
            return 0;
        }
        const fs::path demo = argv[2];
        fs::remove_all(demo / "C:");
        lay_out(sample / "PrintLogs", demo / "C:/Vandrel/PrintLogs");
        lay_out(sample / "TimeEstimationLogs", demo / "C:/Vandrel/Logs/TimeEstimationLogs");
    } catch (const std::exception& e) {
        std::cerr << "lay_out_sample: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
