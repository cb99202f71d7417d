// read_files: reads every file of a list once, to the end, and nothing else: the least any
// program must spend on those files. The list holds the paths separated by NUL characters.
//
//   read_files LIST
//
// prints the number of files and of bytes read.

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_files LIST\n");
        return 2;
    }
    std::FILE* list = std::fopen(argv[1], "rb");
    if (list == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::string> paths(1);
    for (int c = std::fgetc(list); c != EOF; c = std::fgetc(list)) {
        if (c == '\0') {
            paths.emplace_back();
        } else {
            paths.back().push_back(static_cast<char>(c));
        }
    }
    std::fclose(list);
    if (paths.back().empty()) {
        paths.pop_back();
    }

    std::vector<char> buffer(64 * 1024);
    unsigned long long bytes = 0;
    for (const std::string& path : paths) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            std::perror(path.c_str());
            return 1;
        }
        std::setvbuf(file, nullptr, _IONBF, 0);
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            bytes += got;
        }
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (failed) {
            std::fprintf(stderr, "read_files: cannot read %s\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu files, %llu bytes\n", paths.size(), bytes);
    return 0;
}
