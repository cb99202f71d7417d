// Writes a seed corpus for every fuzz target from the sample archive under examples/ and from
// the kinds of input the tests use, so that no binary input is kept in the repository.
//
//   write_seeds EXAMPLES_DIR SEEDS_DIR
//
// SEEDS_DIR is made anew, with one folder per target.
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "collect/job_log_reading.h"

namespace fs = std::filesystem;

namespace {

// Keeps one running number per target, so the seeds of a target are root/target/seed-1, seed-2 and
// so on in the order of the add calls. Nothing looks for equal contents: the same bytes added
// twice give two files.
class Seeds {
  public:
    explicit Seeds(fs::path root) : root_(std::move(root)) {}

    void add(const std::string& target, const std::string& bytes) {
        const fs::path folder = root_ / target;
        fs::create_directories(folder);
        // A target not yet in count_ starts at 0, so its first file is seed-1. Binary mode keeps
        // CR, LF and other control bytes as given, which the line-end seeds depend on.
        std::ofstream out(folder / ("seed-" + std::to_string(++count_[target])), std::ios::binary);
        out << bytes;
        if (!out)
            throw std::runtime_error("cannot write a seed of " + target);
    }

  private:
    fs::path root_;
    std::map<std::string, int> count_;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    // An empty file inserts nothing and sets the fail bit of content, not of in; str() then still
    // gives the empty string, so an empty file is a valid seed.
    content << in.rdbuf();
    return content.str();
}

// A zip archive of the members, in memory.
std::string zip_bytes(const std::vector<std::pair<std::string, std::string>>& members,
                      bool stored) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer starts empty and grows as libzip writes the archive into it; no file on disk is
    // involved.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (archive == nullptr)
        throw std::runtime_error(std::string("cannot make an archive: ") +
                                 zip_error_strerror(&error));
    zip_source_keep(buffer); // read back after zip_close
    for (const auto& [name, content] : members) {
        // The last argument 0 leaves the memory with the caller, and libzip reads it only in
        // zip_close, so members must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // A source that could not be made takes the same failure path as a member that could not
        // be added. After a successful add the archive owns the source.
        const zip_int64_t index =
            source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
            throw std::runtime_error("cannot add " + name);
        // Without this call libzip picks its default compression for the member.
        if (stored)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot close an archive");
    zip_stat_t stat;
    std::string bytes;
    // If either call fails, the result is an empty string and not an exception. libzip writes no
    // archive that has no members, so an empty member list ends here.
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(static_cast<std::size_t>(stat.size));
        zip_source_read(buffer, bytes.data(), bytes.size());
        zip_source_close(buffer);
    }
    // Gives back the reference taken by zip_source_keep; zip_close has already dropped the
    // archive's own.
    zip_source_free(buffer);
    return bytes;
}

// Gives the rest of the first line that starts with the key, a colon and a tab, or an empty string
// if there is none. Lines are split at LF only, so in a CR LF log the value keeps its CR:
// "StartTime:\t2023-05-04__10-00-00\r\n" gives "2023-05-04__10-00-00\r".
std::string field_value(const std::string& log, const std::string& key) {
    const std::string prefix = key + ":\t";
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    return {};
}

// The statistics table as the CSV target reads it: rows by 0x1E, cells by 0x1F.
std::string table(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Separators stand only between rows and between cells, because the target's split would
        // read a trailing one as a further empty part. {{"a", "b"}, {"c"}} becomes a 0x1F b 0x1E
        // c.
        if (r > 0)
            text += '\x1e';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                text += '\x1f';
            text += rows[r][c];
        }
    }
    return text;
}

std::string number_cell(double value) {
    std::string cell = "\x1d";
    // The length is passed because the bytes of a double may be zero: 75.0 holds five zero bytes.
    // Marker and number make nine bytes, the size cell_value tests for.
    cell.append(reinterpret_cast<const char*>(&value), sizeof value);
    return cell;
}

void write_seeds(const fs::path& examples, Seeds& seeds) {
    const fs::path print_logs = examples / "PrintLogs";
    const fs::path te_logs = examples / "TimeEstimationLogs";
    const std::vector<std::string> fields(logger::interested.begin(), logger::interested.end());

    // The sample archive.
    for (const auto& entry : fs::directory_iterator(print_logs)) {
        const std::string name = entry.path().filename().string();
        // Comes before the file check, so the names of folders become seeds too.
        seeds.add("fuzz_get_job_name", name);
        if (!entry.is_regular_file())
            continue;
        const std::string log = read_file(entry.path());
        seeds.add("fuzz_fill_job_record", log);
        seeds.add("fuzz_parse_job_datetime", field_value(log, "StartTime"));
        seeds.add("fuzz_parse_job_datetime", field_value(log, "End Time"));
        std::vector<std::string> row;
        for (const std::string& field : fields)
            row.push_back(field_value(log, field));
        // The target sets cell j of row 1 under field (1 + j) modulo the number of fields, so each
        // value lands one field further on than in the log, and the last one wraps round to the
        // first field.
        seeds.add("fuzz_statistics_csv", table({fields, row}));
    }
    // Here a job archive is a folder with the extension .pcbjc, at any depth; its files are packed
    // into a zip in memory.
    for (const auto& entry : fs::recursive_directory_iterator(print_logs)) {
        if (!entry.is_directory() || entry.path().extension() != ".pcbjc")
            continue;
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& member : fs::recursive_directory_iterator(entry.path())) {
            if (!member.is_regular_file())
                continue;
            // Member names are relative to the archive folder and use forward slashes, as zip
            // names do: X.pcbjc/slices/0001.svg becomes slices/0001.svg.
            members.emplace_back(member.path().lexically_relative(entry.path()).generic_string(),
                                 read_file(member.path()));
            if (member.path().filename() == "pcbj.info")
                seeds.add("fuzz_find_recipe_info", read_file(member.path()));
        }
        // The same members once compressed and once stored, so that both ways of reading a member
        // have a seed.
        seeds.add("fuzz_find_recipe_archive", zip_bytes(members, false));
        seeds.add("fuzz_find_recipe_archive", zip_bytes(members, true));
    }
    for (const auto& entry : fs::directory_iterator(te_logs)) {
        seeds.add("fuzz_get_job_name", entry.path().filename().string());
        seeds.add("fuzz_time_estimation_calc", read_file(entry.path()));
    }

    // Job logs as the tests write them: CR LF lines, odd keys, the malformed kinds.
    seeds.add("fuzz_fill_job_record",
              "---------- Job ----------\r\nVandrelPC:\tPC-1\r\nStartTime:\t2023-05-04__10-00-00"
              "\r\nEnd Time:\t2023-05-04__11-00-00\r\nConductor Slices:\t150\r\nTotal "
              "Slices:\t200\r\n");
    seeds.add("fuzz_fill_job_record",
              "StartTime:\t2023-05-04__10-20-30\nEnd Time:\t2023-05-04__12-25-37   \n\nTotal "
              "Slices:\t480\nStartTime:\t2023-05-05__00-00-00\nJob End Time:\t2023-05-04__13-00-00"
              "\nTray Temp:\t\nOperator:\tAnna\nFile Name:\tAntenna\rTray Temp Resolution:\t  45");
    seeds.add("fuzz_fill_job_record",
              "Finish Status:\t\nFinish Status:\tAborted\nRemark:\tsee:\there");
    seeds.add("fuzz_fill_job_record", "Resolution:\t20 um\r\n   \r\nNote: none\r\n");
    seeds.add("fuzz_fill_job_record", "Operator:\tJ\xf6rg\r\nOperator:\tJ\xc3\xb6rg\x80\x9d\r\n");

    // File names as the tests name them.
    for (const char* name : {"Board_test_2023-05-01__10-20-30.log", "ABC_DEF_GHI.log", "My job.log",
                             "Coil 2 top.log", "A__ B.log", "PJ1_abc.log", "x.log", "123.log",
                             "2023-05-01__10-20-30_Filter_A.log", "A _B.log",
                             "Gr\xc3\xb6\xc3\x9f"
                             "e_x.log",
                             "2023-05-01 10-20-30"})
        seeds.add("fuzz_get_job_name", name);
    // Long runs of letters, blanks and underscores; this also lets the fuzzer try names as long.
    const std::string letters(40000, 'j');
    // At 80,014 characters the name is over the 1024 up to which the target also runs std::regex,
    // so only its other checks apply.
    seeds.add("fuzz_get_job_name", "2023_" + letters + "__ " + letters + "_1.log");

    // Job date-times, good and bad.
    for (const char* text : {"2023-5-4__9-5-7", "2024-02-29__23-59-59", "2023-02-29__00-00-00",
                             "0001-01-01__00-00-00", "9999-12-31__23-59-59", "2023-05-04 12:25:37",
                             "2023-05-04__24-00-00", "2023-05-04__10-20-30 ", "2023-05-04__10-20"})
        seeds.add("fuzz_parse_job_datetime", text);

    // Time-estimation logs: every kind of line end, an empty last line, and lines that reach
    // across the 4 KiB pieces in which the reader takes the first and last lines
    // (sources/time_estimation.cpp).
    seeds.add("fuzz_time_estimation_calc", "2023-05-04 10:20:30 start\r2023-05-04 10:20:20 end\r");
    seeds.add("fuzz_time_estimation_calc", "2023-05-04 10:20:30\r\nx\r\n2023-05-07 10:20:30\r\n");
    // The second LF ends an empty third line. That is the last line and has no stamp, so the
    // target expects std::invalid_argument.
    seeds.add("fuzz_time_estimation_calc", "2023-05-04 10:20:30\n2023-05-04 12:25:37\n\n");
    // Two stamps but a single line, so the expected outcome is std::out_of_range.
    seeds.add("fuzz_time_estimation_calc", "Start 2023-05-04 10:20:30 End 2023-05-04 11:00:00");
    // Hour 29 fits the stamp expression, which allows [0-2][0-9], so the calendar check has to
    // judge it. The ".750" lies behind the 19 characters of the stamp.
    seeds.add("fuzz_time_estimation_calc", "2023-05-04 29:00:00\n2023-05-04 10:20:30.750\n");
    seeds.add("fuzz_time_estimation_calc", "");
    const std::string stamp = "2023-05-04 10:20:30";
    const std::size_t piece = 4 * 1024;
    // The first line is 4095 bytes long, so its CR is the last byte of the first piece and the LF
    // the first byte of the next.
    seeds.add("fuzz_time_estimation_calc",
              stamp + std::string(piece - stamp.size() - 1, 'x') + "\r\n2023-05-04 11:20:30");
    // The last line has 19 + 4096 bytes with its stamp in front, so the final 4096 bytes of the
    // file are all 'z' and hold neither the stamp nor the line's start.
    seeds.add("fuzz_time_estimation_calc",
              stamp + "\n" + std::string(piece, 'y') + "\n" + stamp + std::string(piece, 'z'));
    // 19 + 1 + 4075 bytes put the final CR at offset 4095 and its LF at 4096, again on both sides
    // of a piece's end. The lone CR ends the first line.
    seeds.add("fuzz_time_estimation_calc", stamp + "\r" + std::string(piece - 21, 'y') + "\r\n");

    // Job archives: no "pcbj.info", an empty archive, documents of other shapes.
    seeds.add("fuzz_find_recipe_archive", zip_bytes({{"slices/0001.svg", "<svg/>"}}, false));
    seeds.add("fuzz_find_recipe_archive", zip_bytes({}, false));
    seeds.add("fuzz_find_recipe_archive", zip_bytes({{"pcbj.info", "{\"Job\": 1}"}}, true));
    for (const char* info : {"{\"Recipe\": \"\"}", "{\"Recipe\": 5}",
                             "{\"Recipe\": [\"a\"], \"Job\": {\"Recipe\": 1}}",
                             "{\"Recipe\": \"A\", \"Recipe\": \"B\"}", "[\"Recipe\"]", "\"Recipe\"",
                             "{", "", "{\"Recipe\": \"Fine \\u00e9 pitch\"}"})
        seeds.add("fuzz_find_recipe_info", info);

    // Statistics tables: cells that need quoting, numbers, records with other fields.
    seeds.add("fuzz_statistics_csv",
              table({{"File Name", "Percentage", "Time spent"},
                     {"a,b", number_cell(16.669999999999998), "say \"hi\"\r\nthere"},
                     {"", number_cell(75.0)},
                     {"x"}}));
    // Three cells for two names: the third goes to name (1 + 2) modulo 2 = 1, which the first cell
    // has already set.
    seeds.add("fuzz_statistics_csv", table({{"", "\""}, {"\n", "\r", ","}}));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: write_seeds EXAMPLES_DIR SEEDS_DIR\n";
        return 2;
    }
    try {
        // Numbering starts at 1 in every run, so files of a longer earlier run would otherwise
        // stay among the new ones. This happens before the examples are read: SEEDS_DIR must not
        // contain EXAMPLES_DIR.
        fs::remove_all(argv[2]);
        Seeds seeds{fs::path(argv[2])};
        write_seeds(argv[1], seeds);
    } catch (const std::exception& e) {
        std::cerr << "write_seeds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
