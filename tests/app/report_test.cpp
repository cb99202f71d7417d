// The report of the jobs shown, saved as a PDF from the window as an operator saves it, and read
// back as text with poppler's pdftotext and pdfinfo: the title block, the figures, the tables and
// every page's footer. The window's widgets are found by object name; the file dialog is replaced,
// so that no modal dialog opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/version.h"
#include "collect/collection_run.h"
#include "offscreen.h"
#include "startup/stop_signals.h"
#include "support/job_fixture.h"
#include "support/log_times.h"
#include "support/run_program.h"
#include "support/test_support.h"
#include "widget_by_name.h"
#include "window/collector_window.h"
#include "window/report_output.h"

namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::day;
using testing::Job;
using testing::log_time;
using testing::TempFolder;
using testing::widget;

// "Job " and four letters for each number, so that no job name lies within another.
std::string job_name(int number) {
    std::string name = "Job ";
    for (int place = 0; place < 4; ++place, number /= 26)
        name += static_cast<char>('a' + number % 26);
    return name;
}

// A PDF's pages as pdftotext lays them out, each line's runs of spaces made one, so that a
// table's row reads "Standard 2 3.0 h 1:30:00 111 %" whatever its columns' widths.
std::vector<std::vector<std::string>> pdf_pages(const std::string& pdf) {
    const auto text = testing::run_program("pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(text.status, 0) << text.err;
    std::vector<std::vector<std::string>> pages(1);
    for (std::string line : testing::text_lines(text.out)) {
        if (const auto feed = line.find('\f'); feed != std::string::npos) {
            line.erase(feed, 1);
            pages.emplace_back();
        }
        line = std::regex_replace(line, std::regex("\\s+"), " ");
        line = std::regex_replace(line, std::regex("^ | $"), "");
        if (!line.empty())
            pages.back().push_back(line);
    }
    if (pages.back().empty())
        pages.pop_back();
    return pages;
}

// pdfinfo's "Pages:".
// poppler's pdftotext and pdfinfo run on the build machine, not under Wine: there, the tests
// that read a report back check what they can without them.
#ifdef _WIN32
constexpr bool reads_pdfs = false;
#else
constexpr bool reads_pdfs = true;
#endif

int page_count(const std::string& pdf) {
    const auto info = testing::run_program("pdfinfo", {pdf});
    EXPECT_EQ(info.status, 0) << info.err;
    std::smatch match;
    if (!std::regex_search(info.out, match, std::regex("Pages:\\s+(\\d+)")))
        return 0;
    return std::stoi(match[1]);
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> all_lines(const std::vector<std::vector<std::string>>& pages) {
    std::vector<std::string> lines;
    for (const auto& page : pages)
        lines.insert(lines.end(), page.begin(), page.end());
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The window over a temp folder's logs, its clock fixed, its PDF path dialog answering `pdf_`.
class Report : public ::testing::Test {
  protected:
    Report()
        : app_(argc_, argv_), collector_(log_, requests_, folders_), window_(collector_.window()) {
        root_.mkdir("PrintLogs");
        root_.mkdir("TimeEstimationLogs");
        collector_.set_clock([] { return now; });
        collector_.set_report_path_dialog(
            [this](QWidget*) { return QString::fromStdString(pdf_); });
        window_.show();
    }

    QPushButton& button(const char* name) { return widget<QPushButton>(window_, name); }
    QString note() { return widget<QLabel>(window_, "resultsNote").text(); }

    void collect() {
        QTest::mouseClick(&button("pushButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button("pushButton").isEnabled(); }, 120'000));
    }
    void lay_out_sample() {
        const auto laid_out = testing::run_program(
            LAY_OUT_SAMPLE_BINARY, {SAMPLE_DIR, folders_.print_logs, folders_.time_estimation});
        ASSERT_EQ(laid_out.status, 0) << laid_out.err;
    }
    // A job on a printer PC of its own.
    void write_job(const Job& job, const std::string& pc = "PC-1") {
        testing::write_job(root_, job);
        const std::string log = root_ / ("PrintLogs/" + job.name + ".log");
        std::ifstream in(log, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        text.replace(text.find("PC-1"), 4, pc);
        root_.write("PrintLogs/" + job.name + ".log", text);
    }
    void choose(const char* list, const QString& entry) {
        auto& box = widget<QComboBox>(window_, list);
        const int at = box.findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        box.setCurrentIndex(at);
    }
    // Saves the report through its button; its pages as text.
    std::vector<std::vector<std::string>> save() {
        QTest::mouseClick(&button("saveReportButton"), Qt::LeftButton);
        EXPECT_EQ(note(), QString::fromStdString("Saved the report to " + pdf_ + "."));
        return reads_pdfs ? pdf_pages(pdf_) : std::vector<std::vector<std::string>>{};
    }

    // Saturday 2 January 2027, 15:04.
    static inline const Seconds now = day(2027, 1, 2) + 15 * 3600 + 4 * 60;
    static inline int argc_ = 1;
    static inline char name_[] = "Logger_mark_2";
    static inline char* argv_[] = {name_, nullptr};

    TempFolder root_;
    const RunFolders folders_{root_ / "PrintLogs", root_ / "TimeEstimationLogs", root_ / "output"};
    std::string pdf_ = root_ / "reports/report.pdf";
    RecordList log_;
    testing::OffscreenPlatform platform_;
    QApplication app_;
    const StopSignals requests_;
    CollectorWindow collector_;
    QMainWindow& window_;
};

// The sample: 5 job logs, 4 jobs kept, 3 of them with an estimate, one left out.
TEST_F(Report, OfTheSampleHoldsItsTitleFiguresTablesAndLeftOutJobs) {
    lay_out_sample();
    collect();
    root_.mkdir("reports");
    const auto pages = save();
    if (!reads_pdfs)
        GTEST_SKIP() << "the report was saved; poppler's tools read it on the build machine";
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(page_count(pdf_), 2);
    const auto lines = all_lines(pages);
    for (const std::string& line : {
             std::string(product_name) + " " + product_version,
             std::string("Report of the jobs shown"),
             std::string("Printer PC VANDREL-PC-01"),
             std::string("Period All jobs, started 2023-05-04 10:20 to 2023-05-08 09:00"),
             std::string("Filters none"),
             std::string("Jobs Showing 4 of 4 jobs"),
             std::string("Made 2027-01-02 15:04"),
             std::string("Total print time 5:35:07 in 4 jobs"),
             std::string("Average print time 1:23:47 per job"),
             std::string("Estimate accuracy 113 % 13 % over the estimates; 3 of 4 jobs estimated"),
             std::string("Longest job 2:05:07 Antenna Test"),
             std::string("Print hours per week"),
             std::string("Print hours per recipe"),
             std::string("Recipe Jobs Print hours Average Estimate accuracy"),
             std::string("Fine pitch 1 2.1 h 2:05:07 114 %"),
             std::string("Standard 2 3.0 h 1:30:00 111 %"),
             std::string("Without a recipe (no pcbjc file) 1 0.5 h 0:30:00 -"),
             std::string("Status Jobs Print hours"),
             std::string("Finished 4 5.6 h"),
             std::string("1 job left out by the run:"),
             std::string("no start or end time: 1"),
             std::string("How jobs ended, per recipe"),
             std::string("Recipe Finished"),
             std::string("Fine pitch 1 job, 2.1 h"),
             std::string("Standard 2 jobs, 3.0 h"),
             std::string("Without a recipe (no pcbjc file) 1 job, 0.5 h"),
             std::string("page 1 of 2"),
             std::string("page 2 of 2"),
         })
        EXPECT_TRUE(has_line(lines, line)) << line << "\nin\n" << joined(lines);
    // Nothing beside the report in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "reports"), fs::directory_iterator()),
              1);
}

// Two months of jobs on two printer PCs and a third PC's jobs in January; the report of last
// month (December 2026) names its PCs alone and compares its figures with November's.
TEST_F(Report, OfAMonthComparesItsFiguresWithTheMonthBefore) {
    struct Printed {
        Seconds start;
        Seconds time;
        const char* recipe;
        const char* pc;
    };
    const Printed printed[] = {
        {day(2026, 11, 3) + 9 * 3600, 3600, "Standard", "PC-1"},
        {day(2026, 11, 20) + 9 * 3600, 3600, "Standard", "PC-1"},
        {day(2026, 12, 1) + 8 * 3600, 3600, "Fine pitch", "PC-2"},
        {day(2026, 12, 15) + 8 * 3600, 5400, "Standard", "PC-1"},
        {day(2026, 12, 31) + 20 * 3600, 7200, "Fine pitch", "PC-2"},
        {day(2027, 1, 2) + 8 * 3600, 3600, "Fine pitch", "PC-3"},
    };
    int number = 0;
    for (const Printed& job : printed)
        write_job({.name = job_name(number++),
                   .start = log_time(job.start),
                   .end = log_time(job.start + job.time),
                   .recipe = job.recipe,
                   .status = "Finished"},
                  job.pc);
    collect();
    root_.mkdir("reports");
    choose("periodChoice", "Last month");
    const auto lines = all_lines(save());
    if (!reads_pdfs)
        GTEST_SKIP() << "the report was saved; poppler's tools read it on the build machine";
    for (const std::string& line : {
             std::string("Printer PC PC-1, PC-2"),
             std::string("Period Last month (1 Dec 2026 to 31 Dec 2026)"),
             std::string("Jobs Showing 3 of 6 jobs"),
             std::string("Total print time 4:30:00 in 3 jobs"),
             std::string("+2.5 h (+125 %) and +1 job on the month before"),
             std::string("Average print time 1:30:00 per job"),
             std::string("Fine pitch 2 3.0 h 1:30:00 -"),
             std::string("Standard 1 1.5 h 1:30:00 -"),
             std::string("Finished 3 4.5 h"),
             std::string("No job was left out by the run."),
         })
        EXPECT_TRUE(has_line(lines, line)) << line << "\nin\n" << joined(lines);

    choose("recipeChoice", "Fine pitch (2)");
    const auto narrowed = all_lines(save());
    for (const std::string& line : {
             std::string("Printer PC PC-2"),
             std::string("Filters recipe Fine pitch"),
             std::string("Total print time 3:00:00 in 2 jobs"),
         })
        EXPECT_TRUE(has_line(narrowed, line)) << line << "\nin\n" << joined(narrowed);
    EXPECT_FALSE(has_line(narrowed, "Standard 1 1.5 h 1:30:00 -"));
}

// 120 recipes: their table runs over pages, each continued under its header again, and the
// report stays a few pages, its tables never listing every job.
TEST_F(Report, OfManyRecipesContinuesItsTableUnderItsHeaderOnTheNextPages) {
    constexpr int recipes = 120;
    for (int i = 0; i < 2 * recipes; ++i) {
        const Seconds start = day(2026, 12, 1) + i * 3 * 3600;
        write_job({.name = job_name(i),
                   .start = log_time(start),
                   .end = log_time(start + 3600),
                   .recipe = "Recipe " + std::to_string(1000 + i % recipes),
                   .status = i % 2 == 0 ? "Finished" : "Aborted"});
    }
    collect();
    root_.mkdir("reports");
    const auto pages = save();
    if (!reads_pdfs)
        GTEST_SKIP() << "the report was saved; poppler's tools read it on the build machine";
    const int count = page_count(pdf_);
    EXPECT_EQ(count, static_cast<int>(pages.size()));
    // Three tables of 120 rows (by recipe, by status, by recipe and status) and the charts.
    EXPECT_GE(count, 3);
    EXPECT_LE(count, 9);
    const std::string header = "Recipe Jobs Print hours Average Estimate accuracy";
    int continued = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const auto& lines = pages[page];
        EXPECT_TRUE(
            has_line(lines, "page " + std::to_string(page + 1) + " of " + std::to_string(count)))
            << joined(lines);
        const auto at = std::find(lines.begin(), lines.end(), "Jobs per recipe (continued)");
        if (at == lines.end())
            continue;
        ++continued;
        EXPECT_EQ(at, lines.begin()) << joined(lines);
        ASSERT_NE(at + 1, lines.end());
        EXPECT_EQ(*(at + 1), header);
    }
    EXPECT_GE(continued, 1);
    const auto lines = all_lines(pages);
    for (int i = 0; i < recipes; ++i) {
        const std::string row = "Recipe " + std::to_string(1000 + i) + " 2 2.0 h 1:00:00 -";
        EXPECT_EQ(std::count(lines.begin(), lines.end(), row), 1) << row;
    }
    EXPECT_TRUE(has_line(lines, "Aborted 120 120.0 h"));
    EXPECT_TRUE(has_line(lines, "Finished 120 120.0 h"));
}

TEST_F(Report, ButtonsWaitForARunWithJobs) {
    for (const char* name : {"printReportButton", "saveReportButton"})
        EXPECT_FALSE(button(name).isEnabled()) << name;
    collect();
    for (const char* name : {"printReportButton", "saveReportButton"})
        EXPECT_FALSE(button(name).isEnabled()) << name;
    write_job({.name = "Alpha"});
    collect();
    for (const char* name : {"printReportButton", "saveReportButton"})
        EXPECT_TRUE(button(name).isEnabled()) << name;
    EXPECT_EQ(button("printReportButton").accessibleName(), "Print report");
    EXPECT_EQ(button("saveReportButton").accessibleName(), "Save report as PDF");
    EXPECT_EQ(button("printReportButton").text(), "Pri&nt report…");
    EXPECT_EQ(button("saveReportButton").text(), "Save report as P&DF…");
}

struct SaveCase {
    const char* name;
    const char* answer;  // the dialog's path, under the temp folder; empty: cancelled
    const char* written; // the file written, under the temp folder; empty: none
};

class ReportSaved : public Report, public ::testing::WithParamInterface<SaveCase> {};

// Where the dialog's answer takes the PDF: its path, ".pdf" added, or nowhere when cancelled.
TEST_P(ReportSaved, GoesWhereTheDialogSays) {
    const SaveCase& c = GetParam();
    write_job({.name = "Alpha"});
    collect();
    root_.mkdir("reports");
    pdf_ = *c.answer == '\0' ? std::string() : root_ / c.answer;
    QTest::mouseClick(&button("saveReportButton"), Qt::LeftButton);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(root_ / "reports"))
        files.push_back(entry.path().filename().string());
    if (*c.written == '\0') {
        EXPECT_TRUE(files.empty());
        EXPECT_EQ(note(), "");
        return;
    }
    EXPECT_EQ(files, std::vector<std::string>{fs::path(c.written).filename().string()});
    EXPECT_EQ(note(), QString::fromStdString("Saved the report to " + root_ / c.written + "."));
    if (reads_pdfs) {
        EXPECT_EQ(page_count(root_ / c.written), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReportSaved,
    ::testing::Values(SaveCase{"AsNamed", "reports/December.pdf", "reports/December.pdf"},
                      SaveCase{"UpperCaseEnding", "reports/December.PDF", "reports/December.PDF"},
                      SaveCase{"PdfAdded", "reports/December", "reports/December.pdf"},
                      SaveCase{"Cancelled", "", ""}),
    [](const auto& answer) { return std::string(answer.param.name); });

// A folder that is not there: the note names the file and why, and nothing is written.
TEST_F(Report, ThatCannotBeWrittenSaysWhichFileAndWhy) {
    write_job({.name = "Alpha"});
    collect();
    pdf_ = root_ / "missing/report.pdf";
    QTest::mouseClick(&button("saveReportButton"), Qt::LeftButton);
    EXPECT_EQ(note(), QString::fromStdString("Could not save the report: cannot write '" + pdf_ +
                                             "': No such file or directory"));
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

// An earlier report in the way is replaced whole, with no temporary file left beside it.
TEST_F(Report, ReplacesAnEarlierReportWhole) {
    write_job({.name = "Alpha"});
    collect();
    root_.write("reports/report.pdf", "an earlier report");
    save();
    std::ifstream in(pdf_, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written.substr(0, 5), "%PDF-");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "reports"), fs::directory_iterator()),
              1);
}

// Printing is left to the printer's dialog: built, named and set to A4 portrait, never opened.
TEST_F(Report, PrintsThroughADialogSetToA4Portrait) {
    QPrinter printer;
    const auto dialog = ReportOutput::print_dialog(printer, &window_);
    EXPECT_EQ(dialog->objectName(), "printReportDialog");
    EXPECT_EQ(dialog->printer(), &printer);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace
} // namespace logger
