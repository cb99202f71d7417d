/*
 * Builds, as strings in memory, the texts that belong to a planned job: its job log,
 * time-estimation and render logs, archive description, layer list and notes, and the files of a
 * recipe. What the texts must agree on, such as names, times and slice counts, is taken from the
 * JobPlan; filler is drawn from the caller's RandomSource. Each draw moves that source on, so the
 * order of calls on a shared source affects the contents. Nothing is written to disk here.
 */
#include "bench/job_texts.h"

#include <array>
#include <charconv>
#include <string_view>

#include "base/date_time.h"
#include "bench/archive_dates.h"

namespace logger::bench {
namespace {

constexpr std::string_view crlf = "\r\n";

void append_number(std::string& out, std::int64_t value) {
    // Holds the longest 64-bit number, 20 characters with its sign. to_chars adds no terminating
    // zero, so the append stops at result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// value / 10 with one decimal: 123 gives "12.3".
void append_tenths(std::string& out, std::int64_t tenths) {
    // Expects zero or more: in C++ the remainder of a negative number is not positive, so the last
    // character would not be a digit.
    append_number(out, tenths / 10);
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
}

void append_millis(std::string& out, RandomSource& random) {
    // Padded to three digits, so 7 gives ".007". It is drawn anew at each call, so lines within
    // the same second are not ordered by it.
    const auto ms = random.between(0, 999);
    out += '.';
    out += static_cast<char>('0' + ms / 100);
    out += static_cast<char>('0' + ms / 10 % 10);
    out += static_cast<char>('0' + ms % 10);
}

// Collects lines of key, colon, tab and value in the order of the calls. take() moves the text
// out, so it must be the last call.
class LogWriter {
  public:
    void field(std::string_view key, std::string_view value) {
        text_ += key;
        text_ += ":\t";
        text_ += value;
        text_ += crlf;
    }
    void field(std::string_view key, std::int64_t value) { field(key, std::to_string(value)); }
    void separator(std::string_view title) {
        text_ += "----- ";
        text_ += title;
        text_ += " -----";
        text_ += crlf;
    }
    void blank() { text_ += crlf; }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

std::string tenths_text(std::int64_t tenths) {
    std::string out;
    append_tenths(out, tenths);
    return out;
}

} // namespace

std::string job_log_text(const JobPlan& job, RandomSource& random) {
    const int printed = job.conductor_slices + job.insulator_slices;
    LogWriter log;
    log.separator("Vandrel print job report");
    log.field("File Name", job.name);
    log.field("Job File", "D:/Jobs/" + job.name + ".pcbjc");
    log.field("VandrelPC", job.pc_name);
    log.field("Software Version", software_versions()[static_cast<std::size_t>(job.software)]);
    log.field("Operator", job.operator_name);
    log.field("Recipe", recipe_names()[static_cast<std::size_t>(job.recipe)]);
    log.blank();
    log.separator("Print settings");
    log.field("Conductor Slice Thickness", std::to_string(job.conductor_thickness_um) + " um");
    log.field("Insulator Slice Thickness", std::to_string(job.insulator_thickness_um) + " um");
    log.field("Tray Temp", job.tray_temp);
    log.field("Resolution", std::to_string(job.resolution_um) + " um");
    log.field("Conductor Ink", "AgNP-2 lot 2" + std::to_string(random.between(1000, 9999)));
    log.field("Insulator Ink", "DE-3 lot 3" + std::to_string(random.between(1000, 9999)));
    log.field("Print Head", "H3-00" + std::to_string(random.between(1000, 9999)));
    log.field("Head Voltage", tenths_text(random.between(195, 235)) + " V");
    log.field("Vacuum Level", "-" + std::to_string(random.between(28, 42)) + " kPa");
    // The same number of seconds that time_estimation_log_text puts between its first and last
    // stamps, so the two logs agree. It is written even for a job whose estimation is none.
    log.field("Initial Time Estimation", duration_text(job.estimate));
    log.blank();
    log.separator("Job progress");
    log.field("StartTime", job_time_text(job.start));
    log.field("Insulator Slices", job.insulator_slices);
    log.field("Conductor Slices", job.conductor_slices);
    // The planned number, while the two counts above are the printed ones, so they add up to less
    // for an aborted or stopped job.
    log.field("Total Slices", job.total_slices);
    // Counted in tenths of a percent and rounded down: 599 of 600 slices give 998, so "99.8", and
    // only a fully printed job reads "100.0".
    log.field("Percentage", tenths_text(std::int64_t{printed} * 1000 / job.total_slices));
    log.field("Slices Printed", printed);
    log.field("Head Cleanings", printed / 60 + random.between(0, 4));
    log.field("Nozzle Checks", printed / 200 + 1);
    log.field("Pauses", random.chance(0.8) ? 0 : random.between(1, 3));
    log.field("Conductor Ink Used",
              tenths_text(job.conductor_slices * random.between(2, 6)) + " ml");
    log.field("Insulator Ink Used",
              tenths_text(job.insulator_slices * random.between(4, 9)) + " ml");
    log.field("Max Head Heat", tenths_text(random.between(440, 520)) + " C");
    log.field("Board Size", std::to_string(random.between(20, 160)) + " x " +
                                std::to_string(random.between(20, 120)) + " mm");
    log.field("Board Height", tenths_text(random.between(4, 32)) + " mm");
    log.field("End Time", job_time_text(job.end));
    log.field("Time spent", duration_text(job.end - job.start));
    log.field("Finish Status", job.finish_status);
    // Relies on the exact status text set by plan_jobs; a job stopped by the operator gets 0, like
    // a completed one.
    log.field("Error Code", job.finish_status == "Aborted" ? random.between(100, 499) : 0);
    log.separator("End of report");
    return log.take();
}

std::string time_estimation_log_name(const JobPlan& job) {
    if (job.estimation_name_first) {
        // The date is that of the estimation, 1 to 15 minutes before the job starts, so for a job
        // started just after midnight it is the day before the one in job.stem.
        return "PrintSeq_" + job.name + "_" + compact_date_text(job.estimation_start) + ".txt";
    }
    return job.stem + " PrintSeq.log";
}

// Only verbose is told apart here. A job with estimation none would still get a normal log, so the
// caller decides whether to ask for one.
std::string time_estimation_log_text(const JobPlan& job, RandomSource& random) {
    const std::int64_t slices = job.total_slices;
    // Debug logging writes several megabytes: about 90 bytes a line.
    std::int64_t details = 0;
    if (job.estimation == EstimationKind::verbose) {
        const std::int64_t target = random.between(3, 8) * 1024 * 1024;
        // Detail lines per slice: 4 MiB over 600 slices gives 4194304 / 90 / 600 = 77, plus 1. The
        // plus 1 keeps at least one line per slice.
        details = target / 90 / slices + 1;
    }
    std::string out;
    out.reserve(static_cast<std::size_t>((slices + 3) * (60 + details * 90)));

    append_stamp(out, job.estimation_start);
    append_millis(out, random);
    out += " INFO  PrintSeq ";
    out += software_versions()[static_cast<std::size_t>(job.software)];
    out += " started for job \"";
    out += job.name;
    out += "\", ";
    append_number(out, slices);
    out += " slices";
    out += crlf;
    append_stamp(out, job.estimation_start);
    append_millis(out, random);
    out += " INFO  recipe \"";
    out += recipe_names()[static_cast<std::size_t>(job.recipe)];
    out += "\", resolution ";
    append_number(out, job.resolution_um);
    out += " um";
    out += crlf;

    // The share among the printed slices, used below as the chance for each planned slice, so the
    // log's mix comes near it without matching it exactly.
    const double conductor_share =
        static_cast<double>(job.conductor_slices) / (job.conductor_slices + job.insulator_slices);
    const std::int64_t tenths_per_slice = job.estimate * 10 / (slices + 1);
    for (std::int64_t k = 1; k <= slices; ++k) {
        // Multiplied before dividing, so rounding does not build up from slice to slice. Dividing
        // by slices + 1 leaves a gap before the closing line: with an estimate of 7212 s and 600
        // slices, slice 300 falls at 3600 s, slice 600 at 7200 s and the end at 7212 s.
        const std::int64_t stamp = job.estimation_start + job.estimate * k / (slices + 1);
        append_stamp(out, stamp);
        append_millis(out, random);
        out += " DEBUG slice ";
        append_number(out, k);
        out += '/';
        append_number(out, slices);
        out += random.chance(conductor_share) ? " conductor est " : " insulator est ";
        append_tenths(out, tenths_per_slice * random.between(80, 120) / 100);
        out += " s";
        out += crlf;
        for (std::int64_t d = 0; d < details; ++d) {
            append_stamp(out, stamp);
            append_millis(out, random);
            out += " TRACE slice ";
            append_number(out, k);
            out += " pass ";
            // Four passes to a block: d = 5 is pass 2 of block 1.
            append_number(out, d % 4 + 1);
            out += " block ";
            append_number(out, d / 4);
            out += " drops ";
            append_number(out, random.between(1000, 99999));
            out += " path ";
            append_tenths(out, random.between(100, 99999));
            out += " mm";
            out += crlf;
        }
    }

    // This stamp fixes the length of the log: in whole seconds it lies exactly job.estimate after
    // the first line, and the duration in the text says the same.
    append_stamp(out, job.estimation_start + job.estimate);
    out += ".000 INFO  PrintSeq finished, estimated ";
    out += duration_text(job.estimate);
    out += crlf;
    return out;
}

std::string render_log_name(const JobPlan& job) {
    return job.stem + " Render.log";
}

std::string render_log_text(const JobPlan& job, RandomSource& random) {
    std::string out;
    const std::int64_t lines = random.between(5, 30);
    // Rendering starts before the estimation but may run past its start: 30 lines can take up to
    // 580 seconds, and the lead may be only 30.
    std::int64_t moment = job.estimation_start - random.between(30, 600);
    for (std::int64_t i = 1; i <= lines; ++i) {
        append_stamp(out, moment);
        out += " render batch ";
        append_number(out, i);
        out += " of ";
        append_number(out, lines);
        out += " done";
        out += crlf;
        moment += random.between(1, 20);
    }
    return out;
}

// The JSON is put together without escaping, which holds as long as the names, versions and
// operators contain no quotes or backslashes.
std::string pcbj_info_text(const JobPlan& job, bool with_recipe) {
    const CivilTime created = civil_time(job.start - 3600);
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d", created.year, created.month,
                  created.day, created.hour, created.minute, created.second);
    std::string out = "{\n";
    out += "  \"JobName\": \"" + job.name + "\",\n";
    // Without a recipe the key is left out altogether, not written empty. It stands between lines
    // that are always there, so the commas stay right either way.
    if (with_recipe) {
        out += "  \"Recipe\": \"" + recipe_names()[static_cast<std::size_t>(job.recipe)] + "\",\n";
    }
    out += "  \"Created\": \"" + std::string(when) + "\",\n";
    out += "  \"Software\": \"" + software_versions()[static_cast<std::size_t>(job.software)] +
           "\",\n";
    out += "  \"Slices\": " + std::to_string(job.total_slices) + ",\n";
    out += "  \"ConductorThickness\": " + std::to_string(job.conductor_thickness_um) + ",\n";
    out += "  \"InsulatorThickness\": " + std::to_string(job.insulator_thickness_um) + ",\n";
    out += "  \"Resolution\": " + std::to_string(job.resolution_um) + ",\n";
    out += "  \"Operator\": \"" + job.operator_name + "\",\n";
    out += "  \"Mirrored\": false,\n";
    out += "  \"Comment\": null\n";
    out += "}\n";
    return out;
}

std::string job_xml_text(const JobPlan& job, RandomSource& random) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Job name=\"" + job.name +
                      "\">\r\n  <Layers>\r\n";
    const std::int64_t layers = random.between(10, 30);
    // Materials alternate, conductor first. The slice numbers are filler and do not add up to
    // job.total_slices.
    for (std::int64_t i = 0; i < layers; ++i) {
        out += "    <Layer index=\"" + std::to_string(i) + "\" material=\"" +
               (i % 2 ? "insulator" : "conductor") + "\" slices=\"" +
               std::to_string(random.between(4, 60)) + "\" file=\"layers.bin\" offset=\"" +
               std::to_string(random.between(0, 1 << 20)) + "\"/>\r\n";
    }
    out += "  </Layers>\r\n</Job>\r\n";
    return out;
}

std::string notes_text(const JobPlan& job, RandomSource& random) {
    // None of these may contain a recipe name, because in a notes_only folder nothing names a
    // recipe.
    constexpr std::array<std::string_view, 5> remarks = {
        "Tray cleaned before start.", "Customer sample, handle with care.",
        "Second try after nozzle check.", "Vias look fine under the microscope.",
        "Ink changed during the job."};
    std::string out = job.name + "\r\n";
    out += remarks[static_cast<std::size_t>(random.between(0, std::ssize(remarks) - 1))];
    out += crlf;
    return out;
}

// Returns three files, or four when the calibration is drawn. Only recipe.xml carries the recipe's
// name. The index is not checked, so it must be a valid position in recipe_names().
std::vector<RecipeFile> recipe_files(int recipe, RandomSource& random) {
    const std::string& name = recipe_names()[static_cast<std::size_t>(recipe)];
    std::vector<RecipeFile> files;

    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Recipe name=\"" + name +
                      "\" version=\"" + std::to_string(random.between(1, 9)) + "\">\r\n";
    const std::int64_t steps = random.between(8, 30);
    for (std::int64_t i = 0; i < steps; ++i) {
        xml += "  <Step index=\"" + std::to_string(i) + "\" cure=\"" +
               std::to_string(random.between(50, 400)) + "\" speed=\"" +
               std::to_string(random.between(10, 80)) + "\"/>\r\n";
    }
    xml += "</Recipe>\r\n";
    files.push_back({"recipe.xml", xml});

    for (std::string_view material : {"conductor", "insulator"}) {
        std::string prm = "[" + std::string(material) + "]\r\n";
        const std::int64_t keys = random.between(6, 20);
        for (std::int64_t i = 0; i < keys; ++i) {
            prm += "param" + std::to_string(i) + "=" + std::to_string(random.between(0, 99999)) +
                   "\r\n";
        }
        files.push_back({std::string(material) + ".prm", prm});
    }

    if (random.chance(0.5)) {
        std::string cal = "head calibration\r\n";
        for (int nozzle = 0; nozzle < 32; ++nozzle) {
            cal +=
                std::to_string(nozzle) + " " + std::to_string(random.between(900, 1100)) + "\r\n";
        }
        files.push_back({"head.cal", cal});
    }
    return files;
}

} // namespace logger::bench
