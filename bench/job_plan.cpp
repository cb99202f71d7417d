/*
 * Turns a job count and a seed into plans whose times, slice counts, recipes and folder contents
 * agree within each job. plan_jobs first marks the few heavy jobs, then walks a clock forward, so
 * a job's start depends on the end of the one before. The helpers and plan_jobs draw from one
 * RandomSource, so adding, removing or moving a draw changes the values drawn after it for the
 * same seed. The two lists hold the names that a plan's recipe and software indexes refer to.
 */
#include "bench/job_plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "bench/archive_dates.h"
#include "bench/random_source.h"

namespace logger::bench {
namespace {

// First words of the job names. None ends with another, and the second word is a letter code
// of fixed length, so no job name occurs inside another job's file or folder names.
constexpr std::array<std::string_view, 16> name_words = {
    "Antenna", "Board", "Coil",   "Sensor", "Filter", "Bridge",  "Matrix", "Probe",
    "Panel",   "Relay", "Shield", "Mixer",  "Balun",  "Coupler", "Ladder", "Dipole"};

constexpr std::array<std::string_view, 6> operators = {"anna", "bjorn", "chen",
                                                       "dana", "emil",  "farah"};

// Job number to a four-letter code; 7919 is prime to 26^4, so the codes are distinct.
std::string letter_code(int index, std::int64_t offset) {
    // The cast comes first because the product outgrows a 32-bit int for large indexes: 456975 *
    // 7919 is about 3.6 billion.
    std::int64_t n = (static_cast<std::int64_t>(index) * 7919 + offset) % max_jobs;
    std::string code(4, 'a');
    // Base-26 digits, the last letter being the lowest: index 1 with offset 0 gives 7919, whose
    // digits are 0, 11, 18, 15, so "alsp".
    for (int i = 3; i >= 0; --i) {
        code[static_cast<std::size_t>(i)] = static_cast<char>('a' + n % 26);
        n /= 26;
    }
    return code;
}

// Few jobs use the rare recipes: weights 1, 1/2, 1/3, ...
int pick_recipe(RandomSource& random) {
    // Built once from the length of recipe_names(), so a recipe added there gets its weight here.
    // With twenty names the last sum is about 3.6, which gives the first recipe about 28 % of the
    // jobs.
    static const std::vector<double> cumulative = [] {
        std::vector<double> sums;
        double sum = 0;
        for (std::size_t i = 0; i < recipe_names().size(); ++i) {
            sum += 1.0 / static_cast<double>(i + 1);
            sums.push_back(sum);
        }
        return sums;
    }();
    const double x = random.unit() * cumulative.back();
    // The first sum above x picks the recipe: x = 1.2 lies between 1 and 1.5 and gives index 1.
    // Should x reach the last sum, the search returns the end and the min below brings it back to
    // the last recipe.
    const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), x);
    return static_cast<int>(
        std::min<std::ptrdiff_t>(it - cumulative.begin(), std::ssize(cumulative) - 1));
}

FolderKind pick_folder(RandomSource& random) {
    // One draw against rising limits, so a kind's share is the gap between two of them: 70 %, 25
    // %, 4 %, 0.5 % and 0.5 %.
    const double x = random.unit();
    if (x < 0.70) {
        return FolderKind::archive_and_recipe;
    }
    if (x < 0.95) {
        return FolderKind::recipe_only;
    }
    if (x < 0.99) {
        return FolderKind::archive_only;
    }
    if (x < 0.995) {
        return FolderKind::archive_without_recipe;
    }
    return FolderKind::notes_only;
}

// `count` distinct job numbers below `jobs`.
std::vector<int> pick_distinct(RandomSource& random, int count, int jobs) {
    std::vector<int> picked;
    // Without this cap the loop would never end when more numbers are wanted than exist, as with a
    // single job and the minimum of two that plan_jobs asks for.
    count = std::min(count, jobs);
    while (std::ssize(picked) < count) {
        const int index = static_cast<int>(random.between(0, jobs - 1));
        if (std::find(picked.begin(), picked.end(), index) == picked.end()) {
            picked.push_back(index);
        }
    }
    return picked;
}

} // namespace

const std::vector<std::string>& recipe_names() {
    // The order matters: JobPlan::recipe stores the position, and pick_recipe favours the earlier
    // names.
    static const std::vector<std::string> names = {
        "Standard 2L", "Fine pitch 2L",  "Standard 4L",     "HF antenna",
        "Dense coil",  "Flex thin",      "Thick insulator", "Sensor grid",
        "Power plane", "RF shield",      "Low temp cure",   "High resolution",
        "Draft fast",  "Multilayer 6L",  "Via stack",       "Capacitor array",
        "Ground mesh", "Fine line 50um", "Prototype",       "Embedded resistor"};
    return names;
}

const std::vector<std::string>& software_versions() {
    // Oldest first: plan_jobs gives each quarter of the jobs the next entry, so job 2500 of 10000
    // is the first with index 1.
    static const std::vector<std::string> versions = {"3.1.4.1733", "3.2.0.1811", "3.3.2.2040",
                                                      "3.4.1.2207"};
    return versions;
}

std::vector<JobPlan> plan_jobs(int count, std::uint64_t seed) {
    if (count < 1 || count > max_jobs) {
        throw std::invalid_argument("the number of jobs must be from 1 to " +
                                    std::to_string(max_jobs));
    }
    RandomSource random(seed);
    const std::int64_t code_offset = random.between(0, max_jobs - 1);

    std::vector<JobPlan> jobs(static_cast<std::size_t>(count));
    // A few jobs hold about a hundred megabytes of layer data, a few ran with debug logging.
    for (int index : pick_distinct(random, std::max(2, count / 2000), count)) {
        jobs[static_cast<std::size_t>(index)].big_archive = true;
    }
    // Drawn apart from the big archives, so one job can be both. Of 10000 jobs, 30 are marked here
    // and 5 above.
    for (int index : pick_distinct(random, std::max(2, count * 3 / 1000), count)) {
        jobs[static_cast<std::size_t>(index)].estimation = EstimationKind::verbose;
    }

    // The printer's control PC was replaced once.
    const std::string first_pc = "VDL-PC-" + std::to_string(random.between(10, 49));
    const std::string second_pc = "VDL-PC-" + std::to_string(random.between(50, 99));
    // In the middle third, so both PCs appear from three jobs up. A single job gets the second PC,
    // since this is 0 then.
    const int replaced_at = static_cast<int>(random.between(count / 3, count * 2 / 3));

    // Early enough that ten thousand jobs end years before today: a printer keeps no logs dated in
    // the future.
    std::int64_t clock = calendar_seconds(2010, 1, 4, 7, 30, 0).value();
    for (int i = 0; i < count; ++i) {
        JobPlan& job = jobs[static_cast<std::size_t>(i)];
        job.index = i;
        job.name = std::string(name_words[static_cast<std::size_t>(
                       random.between(0, std::ssize(name_words) - 1))]) +
                   " " + letter_code(i, code_offset);
        job.start = clock;
        job.stem = job.name + " " + job_time_text(job.start);

        // Slices from a few hundred to a few thousand, spread evenly on a log scale.
        job.total_slices =
            static_cast<int>(std::lround(150.0 * std::pow(2500.0 / 150.0, random.unit())));
        const double seconds_per_slice = 8.0 + 12.0 * random.unit();
        const std::int64_t setup = random.between(300, 1500);
        // The length of the whole job, even of one that stops early: the estimate is made from
        // this, while job.end counts only the printed slices.
        const double planned = static_cast<double>(setup) + job.total_slices * seconds_per_slice;

        int printed = job.total_slices;
        const double outcome = random.unit();
        if (outcome < 0.06) {
            job.finish_status = "Aborted";
            printed = static_cast<int>(job.total_slices * (0.1 + 0.8 * random.unit()));
        } else if (outcome < 0.08) {
            job.finish_status = "Stopped by operator";
            printed = static_cast<int>(job.total_slices * (0.1 + 0.8 * random.unit()));
        } else {
            job.finish_status = "Completed";
        }
        // Keeps the two slice counts below from adding up to zero, which time_estimation_log_text
        // divides by.
        printed = std::max(printed, 1);
        job.conductor_slices =
            static_cast<int>(std::lround(printed * (0.35 + 0.25 * random.unit())));
        // The rest rather than a second draw, so the two counts add up to printed exactly.
        job.insulator_slices = printed - job.conductor_slices;
        job.end = job.start + setup +
                  static_cast<std::int64_t>(std::llround(printed * seconds_per_slice)) +
                  random.between(0, 59);

        job.estimate =
            static_cast<std::int64_t>(std::llround(planned * (0.88 + 0.24 * random.unit())));
        job.estimation_start = job.start - random.between(60, 900);

        job.recipe = pick_recipe(random);
        job.folder = job.big_archive ? FolderKind::archive_and_recipe : pick_folder(random);
        if (job.estimation != EstimationKind::verbose && random.chance(0.02)) {
            job.estimation = EstimationKind::none;
        }
        job.estimation_name_first = random.chance(0.15);
        job.render_log = random.chance(0.30);
        job.notes = random.chance(0.20);
        job.thumbnail = random.chance(0.40);

        // The printer's software was updated over the years.
        job.software = static_cast<int>(std::min<std::int64_t>(3, std::int64_t{i} * 4 / count));
        job.pc_name = i < replaced_at ? first_pc : second_pc;
        job.operator_name =
            operators[static_cast<std::size_t>(random.between(0, std::ssize(operators) - 1))];
        constexpr std::array<int, 4> conductor_um = {8, 10, 12, 15};
        constexpr std::array<int, 4> insulator_um = {12, 15, 18, 25};
        constexpr std::array<int, 3> resolution_um = {20, 25, 30};
        job.conductor_thickness_um = conductor_um[static_cast<std::size_t>(random.between(0, 3))];
        job.insulator_thickness_um = insulator_um[static_cast<std::size_t>(random.between(0, 3))];
        job.resolution_um = resolution_um[static_cast<std::size_t>(random.between(0, 2))];
        job.tray_temp = static_cast<int>(random.between(40, 55));
        job.content_seed = random.next();

        // The next job: minutes to hours later, now and then after a weekend.
        clock = job.end + random.between(600, 8 * 3600);
        // The clock is already at least ten minutes past this job's end, and the extra days only
        // add to it, so jobs never overlap and stay in start order.
        if (random.chance(0.05)) {
            clock += random.between(1, 3) * 86400;
        }
    }
    return jobs;
}

} // namespace logger::bench
