// Started by the standard-streams tests without any standard stream, in a folder of their own.
// Runs the start-up's standard-streams step (unless told "--skip"), opens "report.txt" as the
// program would open a file of its own, prints to every standard stream, writes "report" to the
// file and ends with status 0.

#include <cstdio>
#include <cstring>
#include <iostream>

#include "startup/standard_streams.h"

int main(int argc, char* argv[]) {
    if (argc < 2 || std::strcmp(argv[1], "--skip") != 0)
        logger::ensure_standard_streams();
    std::FILE* report = std::fopen("report.txt", "wb");
    if (report == nullptr)
        return 2;
    std::cout << "printed to standard output" << std::endl;
    std::printf("printed with printf\n");
    std::fflush(stdout);
    std::cerr << "printed to standard error" << std::endl;
    std::fputs("report\n", report);
    return std::fclose(report) == 0 ? 0 : 3;
}
