#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/job_plan.h"
#include "bench/job_texts.h"

namespace logger::bench {

struct ArchiveSummary {
    int jobs = 0;
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t bytes = 0;
    int big_archives = 0;
    int verbose_estimations = 0;
    int without_estimation = 0;
    int without_recipe = 0;
};

// Writes the printer's two folders under `out`: out/PrintLogs (job logs and job folders side
// by side) and out/TimeEstimationLogs. Both must not exist yet.
class ArchiveWriter {
  public:
    ArchiveWriter(const std::filesystem::path& out, std::uint64_t seed);

    void write(const JobPlan& job);
    // A printer's folders are last changed by its last job, long before anyone reads them.
    void finish(std::int64_t last_change);

    const ArchiveSummary& summary() const { return summary_; }

  private:
    struct Member {
        std::string name;
        std::string_view data;
        bool compress;
    };

    void write_file(const std::filesystem::path& path, std::string_view data);
    void make_folder(const std::filesystem::path& path);
    void write_zip(const std::filesystem::path& path, const std::vector<Member>& members,
                   std::int64_t moment);
    void write_job_folder(const JobPlan& job, RandomSource& random);
    // Bytes that stand for compressed layer data and images: a slice of the random pool.
    std::string_view filler(RandomSource& random, std::size_t size) const;

    std::filesystem::path print_logs_;
    std::filesystem::path estimation_logs_;
    std::vector<char> pool_;
    std::vector<std::vector<RecipeFile>> recipes_;
    ArchiveSummary summary_;
};

} // namespace logger::bench
