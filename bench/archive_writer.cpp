/*
 * Builds a printer's archive on disk from job plans. The constructor makes the folders and draws
 * the random pool and the recipes that the jobs share, write() adds one job at a time, and
 * finish() sets the folder times at the end. Each job has its own generator, seeded from its plan,
 * so its draws do not depend on the jobs before it. write_file, make_folder and write_zip keep the
 * totals of files, folders and bytes in summary_ as they go.
 */
#include "bench/archive_writer.h"

#include <zip.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "bench/archive_dates.h"

namespace logger::bench {
namespace fs = std::filesystem;

namespace {

// 67,108,864 bytes. It must stay a multiple of 8, because the pool is filled in whole words, and
// no smaller than the largest filler asked for, 55 << 20.
constexpr std::size_t pool_size = std::size_t{64} << 20;

// Reads the calendar seconds as UTC and converts them, since the file clock may count from another
// epoch than the system clock.
fs::file_time_type file_time(std::int64_t seconds) {
    return std::chrono::file_clock::from_sys(
        std::chrono::sys_seconds(std::chrono::seconds(seconds)));
}

// Drops an archive that was not closed successfully, without writing its pending changes.
struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

[[noreturn]] void zip_failure(const fs::path& path, const std::string& what) {
    throw std::runtime_error("cannot write the zip archive " + path.string() + ": " + what);
}

} // namespace

// Pool and recipes come from one generator in this order: the pool takes 8,388,608 draws before
// the first recipe is made. Changing the pool's size or the order therefore changes the recipes of
// a given seed.
ArchiveWriter::ArchiveWriter(const fs::path& out, std::uint64_t seed)
    : print_logs_(out / "PrintLogs"), estimation_logs_(out / "TimeEstimationLogs") {
    fs::create_directories(out);
    make_folder(print_logs_);
    make_folder(estimation_logs_);

    RandomSource random(seed ^ 0x5bd1e995a5a5a5a5ULL);
    pool_.resize(pool_size);
    for (std::size_t i = 0; i < pool_size; i += 8) {
        const std::uint64_t word = random.next();
        std::memcpy(pool_.data() + i, &word, 8);
    }
    // The position in recipes_ equals the position in recipe_names(); write_job_folder uses
    // job.recipe as the index into both.
    for (std::size_t r = 0; r < recipe_names().size(); ++r) {
        recipes_.push_back(recipe_files(static_cast<int>(r), random));
    }

    // What else lies about on a printer's PC: nothing here names a job.
    write_file(print_logs_ / "desktop.ini", "[.ShellClassInfo]\r\nIconResource=vandrel.ico,0\r\n");
    make_folder(print_logs_ / "Maintenance");
    write_file(print_logs_ / "Maintenance" / "head cleaning.txt", "weekly, see service manual\r\n");
    write_file(estimation_logs_ / "TimeEstimation.cfg", "verbose=0\r\nkeep=all\r\n");
}

// One generator is handed from step to step, so a draw added or removed in an early step can
// change the texts made after it, though not those of other jobs.
void ArchiveWriter::write(const JobPlan& job) {
    RandomSource random(job.content_seed);
    ++summary_.jobs;

    // The printer makes the job folder when the job starts and writes the log when it ends.
    write_job_folder(job, random);

    if (job.estimation == EstimationKind::none) {
        ++summary_.without_estimation;
    } else {
        if (job.estimation == EstimationKind::verbose) {
            ++summary_.verbose_estimations;
        }
        const fs::path log = estimation_logs_ / time_estimation_log_name(job);
        write_file(log, time_estimation_log_text(job, random));
        // Stamped with the end of the estimation: a start of 1000 and an estimate of 60 give 1060.
        // The render log below gets the start itself.
        fs::last_write_time(log, file_time(job.estimation_start + job.estimate));
    }
    if (job.render_log) {
        const fs::path log = estimation_logs_ / render_log_name(job);
        write_file(log, render_log_text(job, random));
        fs::last_write_time(log, file_time(job.estimation_start));
    }

    // The suffix is appended to the same stem that names the job folder, so log and folder pair up
    // by name even when the stem contains a dot.
    const fs::path log = print_logs_ / (job.stem + ".log");
    write_file(log, job_log_text(job, random));
    fs::last_write_time(log, file_time(job.end));
}

void ArchiveWriter::write_job_folder(const JobPlan& job, RandomSource& random) {
    const fs::path folder = print_logs_ / job.stem;
    make_folder(folder);

    const bool archive =
        job.folder != FolderKind::recipe_only && job.folder != FolderKind::notes_only;
    const bool recipe_folder =
        job.folder == FolderKind::archive_and_recipe || job.folder == FolderKind::recipe_only;
    // Counts the jobs with neither a recipe folder nor the kind archive_only. That kind is left
    // out because its info text is made with the same flag as that of archive_and_recipe.
    if (!recipe_folder && job.folder != FolderKind::archive_only) {
        ++summary_.without_recipe;
    }

    if (archive) {
        const std::string info =
            pcbj_info_text(job, job.folder != FolderKind::archive_without_recipe);
        const std::string xml = job_xml_text(job, random);
        // Members hold views, not copies: info and xml must live until write_zip returns, and the
        // fillers point into pool_.
        std::vector<Member> members;
        members.push_back({"job.xml", xml, true});
        if (job.big_archive) {
            ++summary_.big_archives;
            // About a hundred megabytes in all, the member that matters last.
            members.push_back(
                {"layers/conductor.bin",
                 filler(random, static_cast<std::size_t>(random.between(40 << 20, 55 << 20))),
                 false});
            // Each filler draws its size first, then its offset. Two slices of at least 40 MiB
            // from a pool of 64 MiB overlap by 16 MiB or more.
            members.push_back(
                {"layers/insulator.bin",
                 filler(random, static_cast<std::size_t>(random.between(40 << 20, 55 << 20))),
                 false});
            members.push_back(
                {"preview.png",
                 filler(random, static_cast<std::size_t>(random.between(200 << 10, 800 << 10))),
                 false});
            members.push_back({"pcbj.info", info, true});
        } else {
            members.push_back(
                {"preview.png",
                 filler(random, static_cast<std::size_t>(random.between(3 << 10, 12 << 10))),
                 false});
            // The printer's software put "pcbj.info" first in some versions, last in others.
            const auto at = members.begin() + (job.software % 2 == 0 ? 0 : 2);
            // Two members are there already, so an even software number gives info, xml, preview,
            // layers, and an odd one xml, preview, info, layers.
            members.insert(at, {"pcbj.info", info, true});
            members.push_back(
                {"layers.bin",
                 filler(random, static_cast<std::size_t>(random.between(8 << 10, 40 << 10))),
                 false});
        }
        write_zip(folder / (job.name + ".pcbjc"), members, job.start);
    }

    if (recipe_folder) {
        const std::string& name = recipe_names()[static_cast<std::size_t>(job.recipe)];
        make_folder(folder / "Recipe");
        make_folder(folder / "Recipe" / name);
        for (const RecipeFile& file : recipes_[static_cast<std::size_t>(job.recipe)]) {
            write_file(folder / "Recipe" / name / file.name, file.text);
        }
    }
    // The kind notes_only gets its notes even when job.notes is false.
    if (job.notes || job.folder == FolderKind::notes_only) {
        write_file(folder / "notes.txt", notes_text(job, random));
    }
    if (job.thumbnail) {
        write_file(folder / "thumbnail.png",
                   filler(random, static_cast<std::size_t>(random.between(2 << 10, 8 << 10))));
    }
    // Comes last, because each entry created in the folder sets its modification time anew.
    fs::last_write_time(folder, file_time(job.start));
}

// Call it after the last write(): every job adds entries to the log folders, which would move
// their times to the present again.
void ArchiveWriter::finish(std::int64_t last_change) {
    for (const fs::path& stray : {print_logs_ / "desktop.ini", print_logs_ / "Maintenance",
                                  estimation_logs_ / "TimeEstimation.cfg"}) {
        fs::last_write_time(stray, file_time(last_change));
    }
    fs::last_write_time(print_logs_, file_time(last_change));
    fs::last_write_time(estimation_logs_, file_time(last_change));
}

void ArchiveWriter::write_file(const fs::path& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closed before the check, so that an error in flushing the last buffered bytes is seen too.
    // Only a complete file reaches the totals.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    ++summary_.files;
    summary_.bytes += data.size();
}

// Makes one level only, so parents come first. An existing folder is refused, which keeps a new
// archive from mixing with an old one.
void ArchiveWriter::make_folder(const fs::path& path) {
    if (!fs::create_directory(path)) {
        throw std::runtime_error("the folder " + path.string() + " exists already");
    }
    ++summary_.folders;
}

void ArchiveWriter::write_zip(const fs::path& path, const std::vector<Member>& members,
                              std::int64_t moment) {
    // ZIP_EXCL makes the opening fail when the file exists already.
    int error = 0;
    std::unique_ptr<zip_t, ZipDiscard> archive(
        zip_open(path.string().c_str(), ZIP_CREATE | ZIP_EXCL, &error));
    if (!archive) {
        zip_error_t detail;
        zip_error_init_with_code(&detail, error);
        const std::string what = zip_error_strerror(&detail);
        zip_error_fini(&detail);
        zip_failure(path, what);
    }

    // A fixed time in every header keeps the archive the same from run to run.
    const CivilTime when = civil_time(moment);
    for (const Member& member : members) {
        // The final 0 leaves the buffer with the caller. libzip reads it only when the archive is
        // closed, so the members' data must stay valid until then.
        zip_source_t* source =
            zip_source_buffer(archive.get(), member.data.data(), member.data.size(), 0);
        if (source == nullptr) {
            zip_failure(path, zip_strerror(archive.get()));
        }
        const zip_int64_t index =
            zip_file_add(archive.get(), member.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source belongs to the archive only once it has been added; after a failure it is
            // still ours to free.
            zip_source_free(source);
            zip_failure(path, zip_strerror(archive.get()));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Stored members are copied as they are: the big ones are written at disk speed.
        if (zip_set_file_compression(archive.get(), at,
                                     member.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
            zip_file_set_dostime(archive.get(), at, dos_time(when), dos_date(when), 0) != 0) {
            zip_failure(path, zip_strerror(archive.get()));
        }
    }

    // Compression and writing happen here, so a full disk shows up at this point. On failure the
    // archive stays open and ZipDiscard disposes of it.
    if (zip_close(archive.get()) != 0) {
        zip_failure(path, zip_strerror(archive.get()));
    }
    // A successful zip_close has freed the handle, so the deleter must not touch it again.
    archive.release();
    ++summary_.files;
    summary_.bytes += fs::file_size(path);
}

// The size is checked first, since the unsigned subtraction below would wrap. For 55 << 20 bytes
// the offset lies between 0 and 9,437,184. The view stays valid because pool_ is not resized after
// the constructor.
std::string_view ArchiveWriter::filler(RandomSource& random, std::size_t size) const {
    if (size > pool_.size()) {
        throw std::invalid_argument("filler larger than the pool");
    }
    const auto offset =
        static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(pool_.size() - size)));
    return {pool_.data() + offset, size};
}

} // namespace logger::bench
