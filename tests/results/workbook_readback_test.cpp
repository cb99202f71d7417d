// The statistics workbook as a spreadsheet program reads it: LibreOffice Calc opens the
// workbook of a whole collection run and exports every sheet to CSV, text cells quoted and
// every cell as the sheet shows it, so that each cell's type and number format are seen.
// One conversion per run: LibreOffice is slow to start.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "base/file_system.h"
#include "base/version.h"
#include "collect/collection_run.h"
#include "support/case_name.h"
#include "support/environment.h"
#include "support/listing_hook.h"
#include "support/run_program.h"
#include "support/test_support.h"
#include "support/zip_fixture.h"

// The system's own texts ("collecting logs . . . ", "no pcbjc file", ...) are written out here as
// they stand, not taken from base/kept_texts.h: operators and their scripts know them, so a
// change to one must fail a test.
namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::read_zip_member;
using testing::RecordingPanel;
using testing::TempFolder;
using testing::text_lines;

using Lines = std::vector<std::string>;

// Every sheet of the workbook by name, as the lines that LibreOffice Calc exports.
std::map<std::string, Lines> spreadsheet_sheets(const std::string& workbook) {
    TempFolder work;
    // Separator, quote, UTF-8, -, -, -, quote all text, -, as shown, no formulas, no trimming,
    // every sheet (each to "<name>-<sheet>.csv").
    const auto converted = testing::run_program(
        SPREADSHEET_CONVERT,
        {"csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true,true,false,false,-1",
         work / "csv", workbook});
    EXPECT_EQ(converted.status, 0) << converted.out << converted.err;
    std::map<std::string, Lines> sheets;
    const std::string prefix = "statistics-";
    for (const std::string& name : list_folder(work / "csv").value_or(Lines{})) {
        if (name.starts_with(prefix) && name.ends_with(".csv"))
            sheets[name.substr(prefix.size(), name.size() - prefix.size() - 4)] =
                text_lines(read_file(work / "csv/" + name));
    }
    return sheets;
}

// The values that LibreOffice Calc plots: the workbook saved again by it, whose charts then
// cache what it computed for each series' ranges. By chart title, each series as its parts
// ("c:cat", "c:val", "c:xVal", "c:yVal"), numbers to two decimals as the sheets show them.
using PlottedSeries = std::map<std::string, Lines>;
std::map<std::string, std::vector<PlottedSeries>> plotted_series(const std::string& workbook) {
    TempFolder work;
    const auto converted = testing::run_program(
        SPREADSHEET_CONVERT, {"xlsx:Calc MS Excel 2007 XML", work / "saved", workbook});
    EXPECT_EQ(converted.status, 0) << converted.out << converted.err;
    const std::string saved = work / "saved/statistics.xlsx";
    std::map<std::string, std::vector<PlottedSeries>> charts;
    for (int number = 1;; ++number) {
        std::string chart;
        try {
            chart = read_zip_member(saved, "xl/charts/chart" + std::to_string(number) + ".xml");
        } catch (const std::exception&) {
            break;
        }
        const std::size_t title = chart.find("<a:t>") + 5;
        std::vector<PlottedSeries>& series =
            charts[chart.substr(title, chart.find('<', title) - title)];
        for (std::size_t at = chart.find("<c:ser>"); at != std::string::npos;
             at = chart.find("<c:ser>", at + 1)) {
            const std::string one = chart.substr(at, chart.find("</c:ser>", at) - at);
            PlottedSeries parts;
            for (const std::string part : {"c:cat", "c:val", "c:xVal", "c:yVal"}) {
                const std::size_t begin = one.find("<" + part + ">");
                if (begin == std::string::npos)
                    continue;
                const std::string values = one.substr(begin, one.find("</" + part + ">") - begin);
                const bool numbers = values.find("<c:numCache>") != std::string::npos;
                Lines& cached = parts[part];
                for (std::size_t v = values.find("<c:v>"); v != std::string::npos;
                     v = values.find("<c:v>", v + 1)) {
                    const std::string value =
                        values.substr(v + 5, values.find("</c:v>", v) - v - 5);
                    char shown[32];
                    std::snprintf(shown, sizeof shown, "%.2f", std::strtod(value.c_str(), nullptr));
                    cached.push_back(numbers ? shown : value);
                }
            }
            series.push_back(std::move(parts));
        }
    }
    return charts;
}

// The fields of CSV lines in one column, from line `first` on, text unquoted; the lines hold no
// quoted commas.
Lines csv_column(const Lines& lines, std::size_t column, std::size_t first, std::size_t count) {
    Lines fields;
    for (std::size_t i = first; i < first + count && i < lines.size(); ++i) {
        std::size_t begin = 0;
        for (std::size_t c = 0; c < column; ++c)
            begin = lines[i].find(',', begin) + 1;
        std::string field = lines[i].substr(begin, lines[i].find(',', begin) - begin);
        if (field.size() >= 2 && field.front() == '"')
            field = field.substr(1, field.size() - 2);
        fields.push_back(field);
    }
    return fields;
}

// The job names of statistics.csv in its row order, the header and the totals row left out.
Lines csv_job_order(const std::string& statistics_csv) {
    Lines names;
    const Lines lines = text_lines(read_file(statistics_csv));
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        names.push_back(lines[i].substr(0, lines[i].find(',')));
    return names;
}

// Lines in the order of the names, for the names that have one.
Lines in_order(const Lines& names, const std::map<std::string, std::string>& line_of) {
    Lines lines;
    for (const std::string& name : names)
        if (const auto it = line_of.find(name); it != line_of.end())
            lines.push_back(it->second);
    return lines;
}

Lines concat(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const std::string jobs_header =
    "\"File Name\",\"Recipe\",\"VandrelPC\",\"Initial Time Estimation\",\"StartTime\","
    "\"End Time\",\"Conductor Slice Thickness\",\"Insulator Slice Thickness\",\"Tray Temp\","
    "\"Resolution\",\"Insulator Slices\",\"Conductor Slices\",\"Total Slices\",\"Percentage\","
    "\"Finish Status\",\"Time spent\"";
const std::string estimates_header = "\"File Name\",\"Estimated hours\",\"Real hours\"";
const std::string accuracy_note =
    "\"the real time as a share of the estimate: 100% on time, more ran over\"";

// The Estimates sheet's lines with the points of the line "estimate = real time" beside them,
// from 0 to `top` hours.
Lines with_line(Lines lines, const std::string& top) {
    lines[0] += ",,\"Reference line: estimated hours\",\"Reference line: real hours\"";
    lines.resize(std::max<std::size_t>(lines.size(), 3), ",,");
    lines[1] += ",,0.00,0.00";
    lines[2] += ",," + top + "," + top;
    for (std::size_t i = 3; i < lines.size(); ++i)
        lines[i] += ",,,";
    return lines;
}

// Lines with `commas` more empty cells after them, as a sheet exports its lines once a table
// below them is wider.
Lines padded(Lines lines, std::size_t commas) {
    for (std::string& line : lines)
        line += std::string(commas, ',');
    return lines;
}

// The week table's lines from `first` to `last` (weeks of one year) without jobs.
// "2023-W18 (1 May)": an ISO week with its Monday, worked out here on its own: week 1 is the
// week of January 4.
std::string week_label(int year, int week) {
    using namespace std::chrono;
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const sys_days january_4{std::chrono::year{year} / January / 4};
    const year_month_day monday{january_4 - (weekday{january_4} - Monday) + days{7 * (week - 1)}};
    char label[32];
    std::snprintf(label, sizeof label, "%d-W%02d (%u %s)", year, week,
                  static_cast<unsigned>(monday.day()),
                  months[static_cast<unsigned>(monday.month()) - 1]);
    return label;
}

Lines empty_weeks(int year, int first, int last) {
    Lines lines;
    for (int week = first; week <= last; ++week)
        lines.push_back("\"" + week_label(year, week) + "\",0,0.00,0%");
    return lines;
}
const std::string left_out_header = "\"Job log\",\"Reason\"";

// The Summary's title line as exported: "Print-log collector 2.0.0<rest>", the other five cells
// empty.
std::string title_line(const std::string& rest) {
    return "\"" + std::string(product_name) + " " + product_version + rest + "\",,,,,";
}

// ---------------------------------------------------------------------------------------------
// The sample archive that `make run` collects.

TEST(WorkbookReadBack, TheSampleRunsWorkbookHoldsTypedCellsSummaryAndLeftOutJobs) {
    TempFolder root;
    const auto laid_out = testing::run_program(LAY_OUT_SAMPLE_BINARY, {SAMPLE_DIR, root.path()});
    ASSERT_EQ(laid_out.status, 0) << laid_out.err;
    const std::string output = root / "C:/output/";
    RecordList log;
    RecordingPanel panel;
    logic({root / "C:/Vandrel/PrintLogs", root / "C:/Vandrel/Logs/TimeEstimationLogs", output}, log,
          panel);

    const auto sheets = spreadsheet_sheets(output + "statistics.xlsx");
    const Lines order = csv_job_order(output + "statistics.csv");

    EXPECT_EQ(
        sheets.at("Summary"),
        (Lines{title_line(": 4 jobs started 2023-05-04 10:20 to 2023-05-08 09:00"), ",,,,,",
               "\"Job logs listed\",5,,,,", "\"Jobs collected\",4,,,,", "\"Jobs left out\",1,,,,",
               "\"Total print time\",5:35:07,,,,", "\"Average print time\",1:23:47,,,,",
               "\"Longest job\",2:05:07,\"Antenna Test\",,,",
               "\"First start\",2023-05-04 10:20:30,,,,", "\"Last start\",2023-05-08 09:00:00,,,,",
               "\"Estimate accuracy\",113%," + accuracy_note + ",,,",
               "\"Jobs with an estimate\",3,\"of 4 jobs: 1 has no estimate\",,,",
               "\"Jobs that end before they start\",0,,,,", ",,,,,",
               "\"Finish Status\",\"Jobs\",\"Time\",,,", "\"Finished\",4,5:35:07,,,", ",,,,,",
               "\"Recipe\",\"Jobs\",\"Print hours\",\"Average time\","
               "\"Estimate accuracy\",\"Jobs with estimate\"",
               "\"Fine pitch\",1,2.09,2:05:07,114%,1", "\"Standard\",2,3.00,1:30:00,111%,2",
               "\"Without a recipe (no pcbjc file)\",1,0.50,0:30:00,,0",
               // From the first start to the last end: 5:35:07 of 96:42:37, the longest
               // stretch without a job from Sensor Array's end to Board_test's start.
               ",,,,,", "\"Busy\",6%,,,,", "\"Idle hours\",91.07,,,,",
               "\"Longest idle\",43:00:00,2023-05-06 14:00:00,2023-05-08 09:00:00,,", ",,,,,",
               "\"Recipe\",\"Finished jobs\",\"Finished hours\",,,", "\"Fine pitch\",1,2.09,,,",
               "\"Standard\",2,3.00,,,", "\"Without a recipe (no pcbjc file)\",1,0.50,,,"}));
    EXPECT_EQ(sheets.at("Timeline"),
              (Lines{"\"Week\",\"Jobs\",\"Print hours\",\"Busy\"", "\"2023-W18 (1 May)\",3,3.59,2%",
                     "\"2023-W19 (8 May)\",1,2.00,1%"}));

    // The rows of statistics.csv in its order: times as date-times and durations, counts and
    // the share as numbers, the totals row last.
    const std::map<std::string, std::string> job_rows = {
        {"Board_test", "\"Board_test\",\"Standard\",\"VANDREL-PC-01\",1:45:00,"
                       "2023-05-08 09:00:00,2023-05-08 11:00:00,\"12 um\",\"15 um\",45,"
                       "\"20 um\",300,300,480,125,\"Finished\",2:00:00"},
        {"Sensor Array", "\"Sensor Array\",\"no pcbjc file\",\"VANDREL-PC-01\",,"
                         "2023-05-06 13:30:00,2023-05-06 14:00:00,\"12 um\",\"15 um\",45,"
                         "\"20 um\",0,1,6,16.67,\"Finished\",0:30:00"},
        {"Antenna Test", "\"Antenna Test\",\"Fine pitch\",\"VANDREL-PC-01\",1:49:30,"
                         "2023-05-04 10:20:30,2023-05-04 12:25:37,\"12 um\",\"15 um\",45,"
                         "\"20 um\",80,120,480,41.67,\"Finished\",2:05:07"},
        {"Coil Board", "\"Coil Board\",\"Standard\",\"VANDREL-PC-01\",0:56:30,"
                       "2023-05-05 08:00:00,2023-05-05 09:00:00,\"12 um\",\"15 um\",45,"
                       "\"20 um\",,150,200,75,\"Finished\",1:00:00"}};
    ASSERT_EQ(order.size(), job_rows.size());
    EXPECT_EQ(sheets.at("Jobs"), concat(concat({jobs_header}, in_order(order, job_rows)),
                                        {"\"Total\",,,,,,,,,,,,,,,5:35:07"}));

    const std::map<std::string, std::string> estimate_rows = {
        {"Board_test", "\"Board_test\",1.75,2.00"},
        {"Antenna Test", "\"Antenna Test\",1.83,2.09"},
        {"Coil Board", "\"Coil Board\",0.94,1.00"}};
    // The line "estimate = real time" from 0 to the longest time, whole hours.
    EXPECT_EQ(sheets.at("Estimates"),
              with_line(concat({estimates_header}, in_order(order, estimate_rows)), "3.00"));

    EXPECT_EQ(sheets.at("Left out"),
              (Lines{left_out_header,
                     "\"Filter Bank 2023-05-07 07-15-00.log\",\"no start or end time\""}));
}

// ---------------------------------------------------------------------------------------------
// A run over several recipes, finish statuses and weeks, a job without an estimate, one that
// ends before it starts, and a job left out for every reason.

struct FixtureJob {
    std::string name;
    std::string start;
    std::string end;      // empty: the log has no end time
    std::string recipe;   // empty: the job folder names none
    std::string status;   // empty: the log has no finish status
    std::string estimate; // the time-estimation log, empty: none
    bool job_folder = true;
    std::string pc = "PC-1"; // VandrelPC
};

void write_fixture_job(const TempFolder& root, const FixtureJob& job) {
    std::string log = "---------- " + job.name + " ----------\r\nVandrelPC:\t" + job.pc + "\r\n";
    log += "StartTime:\t" + job.start + "\r\n";
    if (!job.end.empty())
        log += "End Time:\t" + job.end + "\r\n";
    log += "Conductor Slices:\t150\r\nTotal Slices:\t200\r\n";
    if (!job.status.empty())
        log += "Finish Status:\t" + job.status + "\r\n";
    root.write("PrintLogs/" + job.name + ".log", log);
    if (!job.job_folder)
        return;
    if (job.recipe.empty())
        root.write("PrintLogs/" + job.name + "/notes.txt", "no recipe\r\n");
    else
        root.write("PrintLogs/" + job.name + "/Recipe/" + job.recipe + "/layers.ini", "[l]\n");
    if (!job.estimate.empty())
        root.write("TimeEstimationLogs/" + job.name + " PrintSeq.log", job.estimate);
}

TEST(WorkbookReadBack, ARunOverRecipesStatusesAndWeeksSumsThemUpAndNamesEveryJobLeftOut) {
    TempFolder root;
    const std::vector<FixtureJob> jobs = {
        {"Alpha", "2023-05-04__10-00-00", "2023-05-04__12-00-00", "Fine pitch", "Finished",
         "2023-05-04 08:00:00 start\nslice 1\n2023-05-04 09:30:00 end\n"},
        {"Bravo", "2023-05-10__08-00-00", "2023-05-10__08-45-00", "Fein\xC3\xA4tzung", "Aborted",
         "2023-05-10 07:00:00 start\n2023-05-10 08:00:00 end\n"},
        // Across two midnights, without a time-estimation log.
        {"Charlie", "2023-05-11__22-00-00", "2023-05-13__01-30-00", "Fein\xC3\xA4tzung", "Finished",
         ""},
        // New Year's Day 2023 is a Sunday, in the last week of 2022.
        {"Delta", "2023-01-01__10-00-00", "2023-01-01__10-10-00", "", "",
         "2023-01-01 08:00:00 start\n2023-01-02 08:00:00 end\n"},
        {"Echo", "2023-05-04__10-00-10", "2023-05-04__10-00-00", "", "Stopped",
         "2023-05-04 08:00:00 start\n2023-05-04 08:00:10 end\n"},
        {"Foxtrot", "2023-05-04__10-00-00", "2023-05-04__11-00-00", "Fine pitch", "Finished", "",
         false},
        {"Golf", "2023-05-04__10-00-00", "", "Fine pitch", "Finished", ""},
        {"Hotel", "2023-05-04__10-00-00", "2023-05-04__10-00-00", "Fine pitch", "Finished", ""},
        {"India", "2023-05-04__10-00-00", "2023-05-04__11-00-00", "Fine pitch", "Finished", ""},
        // A time-estimation log whose first and last stamps agree: an estimate of 0:00:00,
        // which estimates nothing.
        {"Kilo", "2023-05-04__10-00-00", "2023-05-04__11-00-00", "Fine pitch", "Finished",
         "2023-05-04 08:00:00 start\n2023-05-04 08:00:00 end\n"},
    };
    for (const FixtureJob& job : jobs)
        write_fixture_job(root, job);
    root.mkdir("TimeEstimationLogs");
    // The order in which the run lists the job logs.
    Lines listing;
    for (const std::string& name : list_folder(root / "PrintLogs").value_or(Lines{}))
        if (name.ends_with(".log"))
            listing.push_back(name.substr(0, name.size() - 4));
    // India's job log goes between the listing and its reading.
    testing::after_listing(root / "PrintLogs", 1,
                           [&] { std::filesystem::remove(to_path(root / "PrintLogs/India.log")); });

    RecordList log;
    RecordingPanel panel;
    RunObserver nobody;
    logic({root / "PrintLogs", root / "TimeEstimationLogs", root / "output"}, log, panel, nobody,
          {.started_at = calendar_seconds(2026, 12, 14, 21, 50, 7)});
    EXPECT_EQ(testing::listing_hook_state(), "ran");

    const auto sheets = spreadsheet_sheets(root / "output/statistics.xlsx");
    const Lines order = csv_job_order(root / "output/statistics.csv");

    // The headline total, the average and the hours by group leave out the job that ends
    // before it starts; the statistics file's total, which counts it, follows on a line that
    // says so, and a status with that job alone leaves its time empty and says why beside the
    // table. The accuracy counts the jobs with an estimate above zero; a note beside their count
    // says which jobs are not among them. The title says when the run was made and which jobs'
    // starts it spans; the job that ends before it starts counts among them.
    // Two columns a status in the table of how each recipe's jobs ended widen the sheet's lines
    // by three cells.
    EXPECT_EQ(
        sheets.at("Summary"),
        concat(
            padded(
                Lines{title_line(", run of 2026-12-14 21:50: 6 jobs started 2023-01-01 10:00 to "
                                 "2023-05-11 22:00"),
                      ",,,,,",
                      "\"Job logs listed\",10,,,,",
                      "\"Jobs collected\",6,,,,",
                      "\"Jobs left out\",4,,,,",
                      "\"Total print time\",31:25:00,\"without the job that ends before "
                      "it starts\",,,",
                      "\"statistics.csv total, with 1 job that ends before it starts\","
                      "31:24:50,,,,",
                      "\"Average print time\",6:17:00,,,,",
                      "\"Longest job\",27:30:00,\"Charlie\",,,",
                      "\"First start\",2023-01-01 10:00:00,,,,",
                      "\"Last start\",2023-05-11 22:00:00,,,,",
                      "\"Estimate accuracy\",11%," + accuracy_note + ",,,",
                      "\"Jobs with an estimate\",3,\"of 6 jobs: 2 have no estimate, 1 ends before "
                      "it starts\",,,",
                      "\"Jobs that end before they start\",1,,,,",
                      ",,,,,",
                      "\"Finish Status\",\"Jobs\",\"Time\",,,",
                      "\"(none)\",1,0:10:00,,,",
                      "\"Aborted\",1,0:45:00,,,",
                      "\"Finished\",3,30:30:00,,,",
                      "\"Stopped\",1,,\"ends before it starts\",,",
                      ",,,,,",
                      "\"Recipe\",\"Jobs\",\"Print hours\","
                      "\"Average time\",\"Estimate accuracy\",\"Jobs with estimate\"",
                      "\"Fein\xC3\xA4tzung\",2,28.25,14:07:30,75%,1",
                      "\"Fine pitch\",2,3.00,1:30:00,133%,1",
                      "\"Without a recipe (no pcbjc file)\",2,0.17,0:10:00,1%,1"},
                3),
            {",,,,,,,,", "\"Busy\",1%,,,,,,,", "\"Idle hours\",3129.08,,,,,,,",
             "\"Longest idle\",2951:50:00,2023-01-01 10:10:00,2023-05-04 10:00:00,,,,,", ",,,,,,,,",
             "\"Recipe\",\"(none) jobs\",\"(none) hours\",\"Aborted jobs\",\"Aborted "
             "hours\",\"Finished jobs\",\"Finished hours\",\"Stopped jobs\",\"Stopped "
             "hours\"",
             // A cell of jobs that end before they start counts them, at no hours.
             "\"Fein\xC3\xA4tzung\",,,1,0.75,1,27.50,,", "\"Fine pitch\",,,,,2,3.00,,",
             "\"Without a recipe (no pcbjc file)\",1,0.17,,,,,1,0.00"}));
    // The weeks between the first start and the last stand at zero.
    EXPECT_EQ(sheets.at("Timeline"),
              concat(concat({"\"Week\",\"Jobs\",\"Print hours\",\"Busy\"",
                             "\"2022-W52 (26 Dec)\",1,0.17,0%"},
                            empty_weeks(2023, 1, 17)),
                     {"\"2023-W18 (1 May)\",3,3.00,1%", "\"2023-W19 (8 May)\",2,28.25,17%"}));

    // The totals row is the run's total as statistics.csv has it: every job's signed duration.
    const std::map<std::string, std::string> job_rows = {
        {"Alpha", "\"Alpha\",\"Fine pitch\",\"PC-1\",1:30:00,2023-05-04 10:00:00,"
                  "2023-05-04 12:00:00,,,,,,150,200,75,\"Finished\",2:00:00"},
        {"Bravo", "\"Bravo\",\"Fein\xC3\xA4tzung\",\"PC-1\",1:00:00,2023-05-10 08:00:00,"
                  "2023-05-10 08:45:00,,,,,,150,200,75,\"Aborted\",0:45:00"},
        {"Charlie", "\"Charlie\",\"Fein\xC3\xA4tzung\",\"PC-1\",,2023-05-11 22:00:00,"
                    "2023-05-13 01:30:00,,,,,,150,200,75,\"Finished\",27:30:00"},
        {"Delta", "\"Delta\",\"no pcbjc file\",\"PC-1\",24:00:00,2023-01-01 10:00:00,"
                  "2023-01-01 10:10:00,,,,,,150,200,75,,0:10:00"},
        {"Echo", "\"Echo\",\"no pcbjc file\",\"PC-1\",0:00:10,2023-05-04 10:00:10,"
                 "2023-05-04 10:00:00,,,,,,150,200,75,\"Stopped\",\"-1 day, 23:59:50\""},
        {"Kilo", "\"Kilo\",\"Fine pitch\",\"PC-1\",0:00:00,2023-05-04 10:00:00,"
                 "2023-05-04 11:00:00,,,,,,150,200,75,\"Finished\",1:00:00"}};
    ASSERT_EQ(order.size(), job_rows.size());
    EXPECT_EQ(sheets.at("Jobs"), concat(concat({jobs_header}, in_order(order, job_rows)),
                                        {"\"Total\",,,,,,,,,,,,,,,31:24:50"}));

    const std::map<std::string, std::string> estimate_rows = {{"Alpha", "\"Alpha\",1.50,2.00"},
                                                              {"Bravo", "\"Bravo\",1.00,0.75"},
                                                              {"Delta", "\"Delta\",24.00,0.17"}};
    EXPECT_EQ(sheets.at("Estimates"),
              with_line(concat({estimates_header}, in_order(order, estimate_rows)), "24.00"));

    const std::map<std::string, std::string> left_out_rows = {
        {"Foxtrot", "\"Foxtrot.log\",\"no job folder\""},
        {"Golf", "\"Golf.log\",\"no start or end time\""},
        {"Hotel", "\"Hotel.log\",\"zero duration\""},
        {"India", "\"India.log\",\"job log gone\""}};
    EXPECT_EQ(sheets.at("Left out"), concat({left_out_header}, in_order(listing, left_out_rows)));

    // Each chart plots the figures of its table, as LibreOffice computes them from the ranges
    // that the chart names: every week's hours, every recipe's, and every estimated job's two
    // times beside the line from 0 to the top of the axes.
    const auto plotted = plotted_series(root / "output/statistics.xlsx");
    const Lines& timeline = sheets.at("Timeline");
    const std::size_t weeks = timeline.size() - 1;
    ASSERT_EQ(plotted.count("Print hours per week"), 1u);
    const PlottedSeries& week_bars = plotted.at("Print hours per week").at(0);
    EXPECT_EQ(week_bars.at("c:cat"), csv_column(timeline, 0, 1, weeks));
    EXPECT_EQ(week_bars.at("c:val"), csv_column(timeline, 2, 1, weeks));
    const Lines& summary = sheets.at("Summary");
    ASSERT_EQ(plotted.count("Print hours per recipe"), 1u);
    const PlottedSeries& recipe_bars = plotted.at("Print hours per recipe").at(0);
    const std::size_t recipes =
        static_cast<std::size_t>(std::find_if(summary.begin(), summary.end(),
                                              [](const std::string& line) {
                                                  return line.starts_with("\"Recipe\",\"Jobs\"");
                                              }) -
                                 summary.begin()) +
        1;
    EXPECT_EQ(recipe_bars.at("c:cat"), csv_column(summary, 0, recipes, 3));
    EXPECT_EQ(recipe_bars.at("c:val"), csv_column(summary, 2, recipes, 3));
    const Lines& estimates = sheets.at("Estimates");
    ASSERT_EQ(plotted.count("Estimated against real time per job"), 1u);
    const auto& scatter = plotted.at("Estimated against real time per job");
    ASSERT_EQ(scatter.size(), 2u);
    EXPECT_EQ(scatter[0].at("c:xVal"), csv_column(estimates, 1, 1, 3));
    EXPECT_EQ(scatter[0].at("c:yVal"), csv_column(estimates, 2, 1, 3));
    EXPECT_EQ(scatter[1].at("c:xVal"), (Lines{"0.00", "24.00"}));
    EXPECT_EQ(scatter[1].at("c:yVal"), (Lines{"0.00", "24.00"}));
}

// A run whose total is below zero: the statistics file's text, and beside it the same total as
// a signed time that the spreadsheet shows as written, not as a time of day; a recipe and a status
// whose one job ends before it starts have no time, and say why at the right of their table.
TEST(WorkbookReadBack, ANegativeTotalReadsAsASignedTimeBesideTheFilesText) {
    TempFolder root;
    write_fixture_job(root, {"Alpha", "2023-05-04__10-00-00", "2023-05-04__11-00-00", "Fine pitch",
                             "Finished", ""});
    // Ends three hours before it starts: the total is 1:00:00 less 3:00:00.
    write_fixture_job(
        root, {"Echo", "2023-05-04__14-00-00", "2023-05-04__11-00-00", "Reversed", "Stopped", ""});
    root.mkdir("TimeEstimationLogs");
    RecordList log;
    RecordingPanel panel;
    logic({root / "PrintLogs", root / "TimeEstimationLogs", root / "output"}, log, panel);

    const Lines summary = spreadsheet_sheets(root / "output/statistics.xlsx").at("Summary");
    const auto line = [&](const std::string& start) {
        const auto found = std::find_if(summary.begin(), summary.end(),
                                        [&](const auto& l) { return l.starts_with(start); });
        return found == summary.end() ? "no line " + start : *found;
    };
    EXPECT_EQ(line("\"statistics.csv"),
              "\"statistics.csv total, with 1 job that ends before it starts\","
              "\"-1 day, 22:00:00\",\"-2:00:00\",\"the same total as a signed time\",,,");
    EXPECT_EQ(line("\"Jobs with an estimate\""),
              "\"Jobs with an estimate\",0,\"of 2 jobs: 1 has no estimate, 1 ends before it "
              "starts\",,,,");
    EXPECT_EQ(line("\"Stopped\""), "\"Stopped\",1,,\"ends before it starts\",,,");
    EXPECT_EQ(line("\"Reversed\""), "\"Reversed\",1,,,,0,\"ends before it starts\"");
}

// ---------------------------------------------------------------------------------------------
// A run over more than a year, with text that looks like the workbook format's escape.

// Every sheet of the workbook in order, as the lines that Gnumeric's ssconvert exports.
std::vector<Lines> gnumeric_sheets(const std::string& workbook) {
    TempFolder work;
    const auto converted = testing::run_program(
        "ssconvert", {"-S", "--export-type=Gnumeric_stf:stf_csv", workbook, work / "sheet.csv"});
    EXPECT_EQ(converted.status, 0) << converted.out << converted.err;
    std::vector<Lines> sheets;
    for (int i = 0; std::filesystem::exists(work / ("sheet.csv." + std::to_string(i))); ++i)
        sheets.push_back(text_lines(read_file(work / ("sheet.csv." + std::to_string(i)))));
    return sheets;
}

// The rows N and M of the first series' categories in a chart, from "Timeline!$A$N:$A$M".
std::pair<std::size_t, std::size_t> category_rows(const std::string& chart) {
    const std::size_t cat = chart.find("<c:cat>");
    const std::size_t begin = chart.find("<c:f>", cat) + 5;
    const std::string ref = chart.substr(begin, chart.find("</c:f>", begin) - begin);
    std::size_t first = 0;
    std::size_t last = 0;
    EXPECT_EQ(std::sscanf(ref.c_str(), "Timeline!$A$%zu:$A$%zu", &first, &last), 2) << ref;
    return {first, last};
}

// The inline texts of a sheet's XML as a reader that follows the format's escape reads them
// (Excel does): every "_xHHHH_" is the character HHHH, and, as some readers take it, "_XHHHH_".
// Characters up to U+07FF suffice here.
Lines decoded_texts(const std::string& sheet) {
    Lines texts;
    for (std::size_t at = sheet.find("<t>"); at != std::string::npos;
         at = sheet.find("<t>", at + 1)) {
        const std::string stored = sheet.substr(at + 3, sheet.find("</t>", at) - at - 3);
        std::string text;
        for (std::size_t i = 0; i < stored.size(); ++i) {
            unsigned code = 0;
            if ((stored.compare(i, 2, "_x") == 0 || stored.compare(i, 2, "_X") == 0) &&
                i + 7 <= stored.size() && stored[i + 6] == '_' &&
                std::sscanf(stored.substr(i + 2, 4).c_str(), "%4x", &code) == 1) {
                if (code < 0x80) {
                    text += static_cast<char>(code);
                } else {
                    text += static_cast<char>(0xC0 | (code >> 6));
                    text += static_cast<char>(0x80 | (code & 0x3F));
                }
                i += 6;
            } else {
                text += stored[i];
            }
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(WorkbookReadBack, ARunOverMoreThanAYearIsChartedByMonthAndEscapeLikeTextReadsAsWritten) {
    TempFolder root;
    for (const FixtureJob& job :
         {FixtureJob{"Board", "2022-03-01__10-00-00", "2022-03-01__11-00-00", "Etch_x00e4_",
                     "Finished", "", true, "PC_x0041_"},
          FixtureJob{"Coil", "2023-05-04__10-00-00", "2023-05-04__12-00-00", "Standard",
                     "SKU_x0041\x1C", "", true, "20_X0041_um"}})
        write_fixture_job(root, job);
    root.mkdir("TimeEstimationLogs");
    RecordList log;
    RecordingPanel panel;
    logic({root / "PrintLogs", root / "TimeEstimationLogs", root / "output"}, log, panel);
    const std::string workbook = root / "output/statistics.xlsx";

    // Fifteen months, and the weeks beside them: 2022-W09 to 2023-W18.
    Lines months = {"\"Month\",\"Jobs\",\"Print hours\",\"Busy\"", "\"2022-03\",1,1.00,0%"};
    for (int month = 4; month <= 16; ++month) {
        char label[16];
        std::snprintf(label, sizeof label, "%d-%02d", 2022 + (month - 1) / 12,
                      (month - 1) % 12 + 1);
        months.push_back("\"" + std::string(label) + "\",0,0.00,0%");
    }
    months.push_back("\"2023-05\",1,2.00,0%");
    const Lines weeks = concat(concat(concat({"\"Week\",\"Jobs\",\"Print hours\",\"Busy\"",
                                              "\"2022-W09 (28 Feb)\",1,1.00,1%"},
                                             empty_weeks(2022, 10, 52)),
                                      empty_weeks(2023, 1, 17)),
                               {"\"2023-W18 (1 May)\",1,2.00,1%"});
    // Side by side under one header row, the weeks where they stood before the months had their
    // busy column.
    Lines timeline;
    for (std::size_t row = 0; row < weeks.size(); ++row)
        timeline.push_back((row < months.size() ? months[row] : ",,,") + "," + weeks[row]);

    const auto sheets = spreadsheet_sheets(workbook);
    EXPECT_EQ(sheets.at("Timeline"), timeline);

    // The time chart is by month, over the month table's rows.
    const std::string chart = read_zip_member(workbook, "xl/charts/chart1.xml");
    EXPECT_NE(chart.find("Print hours per month"), std::string::npos);
    const auto [first, last] = category_rows(chart);
    ASSERT_TRUE(first >= 2 && last <= timeline.size()) << first << ":" << last;
    EXPECT_EQ(timeline[first - 1], months[1] + "," + weeks[1]);
    EXPECT_EQ(last, months.size());

    // The escape-like texts read back as written, where a reader that took them for escapes
    // would show "PCA" and "Etch\xC3\xA4".
    const Lines& jobs = sheets.at("Jobs");
    const auto board = std::find_if(jobs.begin(), jobs.end(), [](const std::string& line) {
        return line.starts_with("\"Board\"");
    });
    ASSERT_NE(board, jobs.end());
    EXPECT_EQ(board->substr(0, board->find(",2022")), "\"Board\",\"Etch_x00e4_\",\"PC_x0041_\",");

    const auto coil = std::find_if(jobs.begin(), jobs.end(), [](const std::string& line) {
        return line.starts_with("\"Coil\"");
    });
    ASSERT_NE(coil, jobs.end());
    EXPECT_EQ(coil->substr(0, coil->find(",2023")), "\"Coil\",\"Standard\",\"20_X0041_um\",");
    EXPECT_NE(coil->find("\"SKU_x0041"), std::string::npos) << *coil;

    // Neither a capital X nor a control character's escape makes an escape of the text before.
    const Lines texts = decoded_texts(read_zip_member(workbook, "xl/worksheets/sheet4.xml"));
    for (const std::string written : {"PC_x0041_", "Etch_x00e4_", "20_X0041_um", "SKU_x0041\x1C"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), written), texts.end()) << written;

    // A second reader, Gnumeric, shows the same figures and the same month table.
    const std::vector<Lines> gnumeric = gnumeric_sheets(workbook);
    ASSERT_EQ(gnumeric.size(), 6u);
    EXPECT_EQ(gnumeric[1][first - 1],
              "2022-03,1,1,0.001344086021505376,\"2022-W09 (28 Feb)\",1,1,0.005952380952380952");
    EXPECT_EQ(gnumeric[1][last - 1], "2023-05,1,2,0.002688172043010753,\"2022-W23 (6 Jun)\",0,0,0");
}

// What a power cut can leave in a job log: a field that ends in thousands of control
// characters. Its cell holds it whole, as the spreadsheet program reads it back.
TEST(WorkbookReadBack, AFieldOfThousandsOfControlCharactersReadsBackWhole) {
    TempFolder root;
    const std::string status = "Finished" + std::string(5000, '\x01');
    write_fixture_job(root, FixtureJob{"Board", "2023-05-04__10-00-00", "2023-05-04__11-00-00",
                                       "Standard", status, ""});
    root.mkdir("TimeEstimationLogs");
    RecordList log;
    RecordingPanel panel;
    logic({root / "PrintLogs", root / "TimeEstimationLogs", root / "output"}, log, panel);

    const Lines jobs = spreadsheet_sheets(root / "output/statistics.xlsx")["Jobs"];
    ASSERT_GE(jobs.size(), 2u);
    EXPECT_NE(jobs[1].find(",\"" + status + "\","), std::string::npos)
        << "the status is not whole in " << jobs[1].substr(0, 200);
}

// The conversion itself, with a stand-in for LibreOffice that ends by a signal at its first
// start, or at every start, or fails without one; it writes its file into --outdir otherwise.
struct ConvertCase {
    const char* name;
    const char* crashes; // "first", "always" or "never"
    int exit_status;     // when it does not crash
    int status;          // the conversion's
    int starts;
    bool tried_again;
    friend void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }
};

class SpreadsheetConvert : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(SpreadsheetConvert, TriesOnceMoreOnlyWhenLibreOfficeDiedBySignalBeforeWriting) {
    const ConvertCase& c = GetParam();
    TempFolder root;
    const std::string stand_in =
        root.write("soffice", std::string("#!/bin/sh\n"
                                          "echo start >>\"$(dirname \"$0\")/starts\"\n"
                                          "crashes=") +
                                  c.crashes +
                                  "\n"
                                  "if [ $crashes = always ] || { [ $crashes = first ] && "
                                  "[ \"$(wc -l <\"$(dirname \"$0\")/starts\")\" -eq 1 ]; }; then\n"
                                  "  echo 'WrappedTargetRuntimeException' >&2\n"
                                  "  kill -ABRT $$\n"
                                  "fi\n"
                                  "while [ \"$1\" != --outdir ]; do shift; done\n"
                                  "echo converted >\"$2/statistics.csv\"\n"
                                  "exit " +
                                  std::to_string(c.exit_status) + "\n");
    fs::permissions(to_path(stand_in), fs::perms::owner_all);
    const testing::EnvironmentSetting setting("SOFFICE", stand_in);

    const auto converted =
        testing::run_program(SPREADSHEET_CONVERT, {"csv", root / "out", root / "statistics.xlsx"});
    EXPECT_EQ(converted.status, c.status) << converted.err;
    EXPECT_EQ(text_lines(read_file(root / "starts")).size(), static_cast<std::size_t>(c.starts));
    const std::string retry = "spreadsheet-convert: LibreOffice ended by signal 6 before writing "
                              "anything; trying once more\n";
    EXPECT_EQ(converted.err.find(retry) != std::string::npos, c.tried_again) << converted.err;
    // The second crash fails with LibreOffice's own message.
    if (c.status == 128 + 6) {
        EXPECT_NE(converted.err.find("WrappedTargetRuntimeException", converted.err.find(retry)),
                  std::string::npos)
            << converted.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, SpreadsheetConvert,
    ::testing::Values(ConvertCase{"ConvertsAtOnce", "never", 0, 0, 1, false},
                      ConvertCase{"CrashesAtTheFirstStart", "first", 0, 0, 2, true},
                      ConvertCase{"CrashesAtEveryStart", "always", 0, 128 + 6, 2, true},
                      ConvertCase{"FailsWithoutASignal", "never", 1, 1, 1, false}),
    testing::CaseName());

} // namespace
} // namespace logger
