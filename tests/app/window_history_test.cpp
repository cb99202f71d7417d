// The print history in the window, as an operator goes through it: two years of jobs collected,
// then narrowed by a period, a status, a recipe and a search, sorted, copied, opened and clicked
// on their charts. The widgets are found by object name; every expected figure is worked out
// here from the jobs that the test wrote, not by the code that the window shows them with.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "collect/collection_run.h"
#include "offscreen.h"
#include "opened_urls.h"
#include "startup/stop_signals.h"
#include "support/job_fixture.h"
#include "support/log_times.h"
#include "support/test_support.h"
#include "widget_by_name.h"
#include "window/bar_chart.h"
#include "window/collector_window.h"
#include "window/job_filter_bar.h"

namespace logger {
namespace {

namespace fs = std::filesystem;
using testing::day;
using testing::log_time;
using testing::TempFolder;
using testing::widget;

// "1:15:00", "2 days, 3:00:00": a time as the figures write it.
std::string clock_text(Seconds time) {
    const Seconds days = time / 86400;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld",
                  static_cast<long long>(time % 86400 / 3600),
                  static_cast<long long>(time % 3600 / 60), static_cast<long long>(time % 60));
    if (days == 0)
        return text;
    return std::to_string(days) + (days == 1 ? " day, " : " days, ") + text;
}

// A job as this test wrote it.
struct Printed {
    std::string name;
    Seconds start = 0;
    Seconds time = 0;   // its end less its start
    std::string recipe; // empty: no recipe
    std::string status;
};

// Now, for the window: Saturday 2 January 2027, 15:00, in week 2026-W53.
const Seconds now = day(2027, 1, 2) + 15 * 3600;

// "Board " and four letters for each number: job names are made of ASCII letters, and no name
// of these lies within another, so that each job log finds its own job folder.
std::string board(int number) {
    std::string name = "Board ";
    for (int place = 0; place < 4; ++place, number /= 26)
        name += static_cast<char>('a' + number % 26);
    return name;
}

// A job every five days from Monday 6 January 2025 to 1 January 2027, one printed the wrong way
// round, with five recipes (one of them none, one accented), three finish statuses and three
// names alike but for case and an ending (Windows' file names are the same in any case).
std::vector<Printed> two_years() {
    const char* const recipes[] = {"Fine pitch", "Standard", "Thick insulator", ""};
    const char* const statuses[] = {"Finished", "Finished", "Aborted", "Finished",
                                    "Stopped by user"};
    std::vector<Printed> jobs;
    for (int i = 0; i < 146; ++i) {
        jobs.push_back({board(i), day(2025, 1, 6) + i * 5 * 86400 + (8 + i % 3) * 3600,
                        3600 + (i % 4) * 900, recipes[i % 4], statuses[i % 5]});
    }
    jobs[7].name = "Cafe Etage";
    jobs[7].recipe = "Étage fin";
    jobs[11].name = "CAFE ETAGES";
    jobs[13].name = "cafe etagere";
    // Ends an hour before it starts: a job all the same, with no print time.
    jobs.push_back({"Board reversed", day(2026, 12, 20) + 10 * 3600, -3600, "Standard", "Aborted"});
    return jobs;
}

struct Expected {
    std::size_t jobs = 0;
    std::size_t timed = 0;
    Seconds time = 0;
    Seconds longest = 0;
};

Expected expected_of(const std::vector<Printed>& jobs,
                     const std::function<bool(const Printed&)>& kept) {
    Expected expected;
    for (const Printed& job : jobs) {
        if (!kept(job))
            continue;
        ++expected.jobs;
        if (job.time < 0)
            continue;
        ++expected.timed;
        expected.time += job.time;
        expected.longest = std::max(expected.longest, job.time);
    }
    return expected;
}

std::function<bool(const Printed&)> started_in(Seconds from, Seconds to) {
    return [=](const Printed& job) { return from <= job.start && job.start < to; };
}

// "+1.0 h (+50 %) and +1 job on the month before", from the two periods' own sums.
std::string total_comparison(const Expected& now_, const Expected& before,
                             const std::string& name) {
    if (before.jobs == 0)
        return "no jobs in " + name;
    const Seconds change = now_.time - before.time;
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.1f h", std::abs(static_cast<double>(change)) / 3600);
    std::string text = (change < 0 ? "-" : "+") + std::string(hours);
    if (before.time > 0) {
        const long percent =
            std::lround(static_cast<double>(change) / static_cast<double>(before.time) * 100);
        text += " (" + std::string(percent < 0 ? "" : "+") + std::to_string(percent) + " %)";
    }
    const long long jobs = static_cast<long long>(now_.jobs) - static_cast<long long>(before.jobs);
    return text + " and " + (jobs < 0 ? "" : "+") + std::to_string(jobs) +
           (jobs == 1 || jobs == -1 ? " job" : " jobs") + " on " + name;
}

// The window over two years of jobs, with its clock at `now`, collected once.
class WindowHistory : public ::testing::Test {
  protected:
    WindowHistory()
        : app_(argc_, argv_), collector_(log_, requests_, folders_), window_(collector_.window()) {
        root_.mkdir("TimeEstimationLogs");
        for (const Printed& job : jobs_)
            testing::write_job(root_, {.name = job.name,
                                       .start = log_time(job.start),
                                       .end = log_time(job.start + job.time),
                                       .recipe = job.recipe,
                                       .status = job.status});
        // Two job logs that the run leaves out.
        root_.write("PrintLogs/Lost job.log", "StartTime:\t2026-12-01__10-00-00\r\nEnd "
                                              "Time:\t2026-12-01__11-00-00\r\n");
        testing::write_job(root_, {.name = "Unfinished", .end = ""});
        collector_.set_clock([] { return now; });
        window_.show();
    }

    void SetUp() override { collect(); }

    void collect() {
        QTest::mouseClick(&widget<QPushButton>(window_, "pushButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return widget<QPushButton>(window_, "pushButton").isEnabled(); }, 120'000));
    }

    template <typename Widget> Widget& find(const char* name) {
        return widget<Widget>(window_, name);
    }
    QComboBox& combo(const char* name) { return find<QComboBox>(name); }
    QString text_of(const char* label) { return find<QLabel>(label).text(); }
    QTableView& table() { return find<QTableView>("jobTable"); }
    QAbstractItemModel& rows() { return *table().model(); }
    BarChart& chart(const char* name) { return find<BarChart>(name); }

    void choose(const char* list, const QString& entry) {
        QComboBox& box = combo(list);
        const int at = box.findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        box.setCurrentIndex(at);
    }
    // The entry of a list that starts with `start` ("Aborted" finds "Aborted (29)").
    QString entry_of(const char* list, const QString& start) {
        QComboBox& box = combo(list);
        for (int i = 0; i < box.count(); ++i)
            if (box.itemText(i).startsWith(start + " ("))
                return box.itemText(i);
        return {};
    }
    QString showing(std::size_t shown) { return QString("Showing %1 of 147 jobs").arg(shown); }
    // The column of the jobs table with that header.
    int column(const QString& name) {
        for (int i = 0; i < rows().columnCount(); ++i)
            if (rows().headerData(i, Qt::Horizontal).toString() == name)
                return i;
        return -1;
    }
    QString cell(int row, const QString& name) {
        return rows().index(row, column(name)).data().toString();
    }
    // A point inside bar `bar` of a chart.
    QPoint point_of(BarChart& shown, std::size_t bar) {
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.bar_at(QPointF(x, y)) == bar)
                    return {x, y};
        ADD_FAILURE() << "no bar " << bar;
        return {};
    }
    void click_bar(const char* name, std::size_t bar) {
        BarChart& shown = chart(name);
        QTest::mouseClick(&shown, Qt::LeftButton, {}, point_of(shown, bar));
    }

    static inline int argc_ = 1;
    static inline char name_[] = "Logger_mark_2";
    static inline char* argv_[] = {name_, nullptr};

    const std::vector<Printed> jobs_ = two_years();
    TempFolder root_;
    const RunFolders folders_{root_ / "PrintLogs", root_ / "TimeEstimationLogs", root_ / "output"};
    RecordList log_;
    testing::OffscreenPlatform platform_;
    QApplication app_;
    const StopSignals requests_;
    CollectorWindow collector_;
    QMainWindow& window_;
};

// Everything shown: the figures of the whole run, over its months (it spans two years).
TEST_F(WindowHistory, ShowsEveryKeptJobAndTheRunsFigures) {
    const Expected all = expected_of(jobs_, [](const Printed&) { return true; });
    EXPECT_EQ(text_of("resultsHeading"), "Results of the last run");
    EXPECT_EQ(text_of("shownJobsLine"), showing(147));
    EXPECT_EQ(rows().rowCount(), 147);
    EXPECT_EQ(text_of("figure_total"), QString::fromStdString(clock_text(all.time)));
    EXPECT_EQ(text_of("figureMeaning_total"),
              QString("in %1 jobs; 1 ends before it starts").arg(all.timed));
    EXPECT_EQ(text_of("figure_average"),
              QString::fromStdString(
                  clock_text((all.time + Seconds(all.timed) / 2) / Seconds(all.timed))));
    EXPECT_EQ(text_of("figure_longest"), QString::fromStdString(clock_text(all.longest)));
    EXPECT_EQ(chart("periodChart").accessibleName(), "Print hours per month");
    EXPECT_TRUE(chart("periodChart").accessibleDescription().startsWith("January 2025: "));
    EXPECT_EQ(window_.findChildren<QLabel*>(QRegularExpression("^figureComparison_")).size(), 0);
    auto& tabs = find<QTabWidget>("viewTabs");
    EXPECT_EQ(tabs.tabText(1), "&Jobs (147)");
    EXPECT_EQ(tabs.tabText(2), "&Left out (2)");
}

struct PresetCase {
    const char* preset;
    Seconds from, to;                   // the period: its first day, the day after its last
    Seconds previous_from, previous_to; // the period compared with
    const char* previous;
};

class WindowPeriods : public WindowHistory, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(WindowPeriods, ShowTheirJobsAndFiguresAgainstThePeriodBefore) {
    const PresetCase& c = GetParam();
    choose("periodChoice", c.preset);
    const Expected shown = expected_of(jobs_, started_in(c.from, c.to));
    const Expected before = expected_of(jobs_, started_in(c.previous_from, c.previous_to));
    ASSERT_GT(shown.jobs, 0u);
    EXPECT_EQ(text_of("shownJobsLine"), showing(shown.jobs));
    EXPECT_EQ(rows().rowCount(), static_cast<int>(shown.jobs));
    for (int row = 0; row < rows().rowCount(); ++row) {
        const QString start = cell(row, "StartTime");
        EXPECT_GE(start, QString::fromStdString(log_time(c.from))) << row;
        EXPECT_LT(start, QString::fromStdString(log_time(c.to))) << row;
    }
    EXPECT_TRUE(text_of("resultsHeading")
                    .startsWith(QString("Results of the jobs shown: %1 (").arg(c.preset)))
        << text_of("resultsHeading").toStdString();
    EXPECT_EQ(text_of("figure_total"), QString::fromStdString(clock_text(shown.time)));
    EXPECT_EQ(text_of("figureComparison_total"),
              QString::fromStdString(total_comparison(shown, before, c.previous)));
    EXPECT_EQ(find<QDateEdit>("periodFrom").date().toString(Qt::ISODate),
              QString::fromStdString(log_time(c.from).substr(0, 10)));
    EXPECT_EQ(find<QDateEdit>("periodTo").date().toString(Qt::ISODate),
              QString::fromStdString(log_time(c.to - 86400).substr(0, 10)));
    // The hours chart covers the period's weeks, jobs or none.
    EXPECT_EQ(chart("periodChart").accessibleName(), "Print hours per week");
}

INSTANTIATE_TEST_SUITE_P(
    Presets, WindowPeriods,
    ::testing::Values(PresetCase{"This week", day(2026, 12, 28), day(2027, 1, 3), day(2026, 12, 21),
                                 day(2026, 12, 27), "the same days of last week"},
                      PresetCase{"Last week", day(2026, 12, 21), day(2026, 12, 28),
                                 day(2026, 12, 14), day(2026, 12, 21), "the week before"},
                      PresetCase{"This month", day(2027, 1, 1), day(2027, 1, 3), day(2026, 12, 1),
                                 day(2026, 12, 3), "the same days of last month"},
                      PresetCase{"Last month", day(2026, 12, 1), day(2027, 1, 1), day(2026, 11, 1),
                                 day(2026, 12, 1), "the month before"},
                      PresetCase{"Last 30 days", day(2026, 12, 4), day(2027, 1, 3),
                                 day(2026, 11, 4), day(2026, 12, 4), "the previous 30 days"},
                      PresetCase{"Last 90 days", day(2026, 10, 5), day(2027, 1, 3), day(2026, 7, 7),
                                 day(2026, 10, 5), "the previous 90 days"},
                      PresetCase{"This year", day(2027, 1, 1), day(2027, 1, 3), day(2026, 1, 1),
                                 day(2026, 1, 3), "the same days of last year"},
                      PresetCase{"Last year", day(2026, 1, 1), day(2027, 1, 1), day(2025, 1, 1),
                                 day(2026, 1, 1), "the year before"}),
    [](const auto& param) {
        std::string name = param.param.preset;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(WindowHistory, ACustomRangeTakesBothItsDaysWhole) {
    // Typed in full, as the fields show their days.
    for (const auto& [field, typed] :
         {std::pair{"periodFrom", "2025-03-01"}, std::pair{"periodTo", "2025-03-31"}}) {
        auto& edit = find<QDateEdit>(field);
        // As Tab leaves it: the year chosen, to be typed over.
        edit.setFocus();
        edit.setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(&edit, typed);
        // The day counts once typed whole, not at each digit on the way.
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    EXPECT_EQ(find<QDateEdit>("periodFrom").date().toString(Qt::ISODate), "2025-03-01");
    EXPECT_EQ(find<QDateEdit>("periodTo").date().toString(Qt::ISODate), "2025-03-31");
    EXPECT_EQ(combo("periodChoice").currentText(), "Custom range");
    const Expected march = expected_of(jobs_, started_in(day(2025, 3, 1), day(2025, 4, 1)));
    EXPECT_EQ(text_of("shownJobsLine"), showing(march.jobs));
    EXPECT_EQ(text_of("figure_total"), QString::fromStdString(clock_text(march.time)));
    const Expected february = expected_of(jobs_, started_in(day(2025, 1, 29), day(2025, 3, 1)));
    EXPECT_EQ(text_of("figureComparison_total"),
              QString::fromStdString(total_comparison(march, february, "the previous 31 days")));
    // A last day before the first moves the first along.
    find<QDateEdit>("periodTo").setDate(QDate(2025, 2, 10));
    EXPECT_EQ(find<QDateEdit>("periodFrom").date(), QDate(2025, 2, 10));
}

TEST_F(WindowHistory, StatusRecipeAndSearchNarrowTogetherAndTheirEntriesCountWhatTheyWouldShow) {
    const auto count = [&](const std::function<bool(const Printed&)>& kept) {
        return expected_of(jobs_, kept).jobs;
    };
    const auto aborted = [](const Printed& job) { return job.status == "Aborted"; };
    const auto standard = [](const Printed& job) { return job.recipe == "Standard"; };
    EXPECT_EQ(entry_of("statusChoice", "Aborted"), QString("Aborted (%1)").arg(count(aborted)));
    EXPECT_EQ(combo("statusChoice").itemText(0), "Any status (147)");
    choose("statusChoice", entry_of("statusChoice", "Aborted"));
    EXPECT_EQ(text_of("shownJobsLine"), showing(count(aborted)));
    // The recipes' entries count the aborted jobs now.
    const auto both = [&](const Printed& job) { return aborted(job) && standard(job); };
    EXPECT_EQ(entry_of("recipeChoice", "Standard"), QString("Standard (%1)").arg(count(both)));
    choose("recipeChoice", entry_of("recipeChoice", "Standard"));
    EXPECT_EQ(text_of("shownJobsLine"), showing(count(both)));
    for (int row = 0; row < rows().rowCount(); ++row) {
        EXPECT_EQ(cell(row, "Finish Status"), "Aborted");
        EXPECT_EQ(cell(row, "Recipe"), "Standard");
    }

    // Case and accents do not count, in the name and in what is typed.
    find<QPushButton>("showAllButton").click();
    EXPECT_EQ(text_of("shownJobsLine"), showing(147));
    find<QLineEdit>("searchField").setText("CAFÉ étage");
    EXPECT_EQ(text_of("shownJobsLine"), showing(3));
    find<QLineEdit>("searchField").setText("ETAGE FIN");
    EXPECT_EQ(text_of("shownJobsLine"), showing(1));
    EXPECT_EQ(cell(0, "File Name"), "Cafe Etage");
    EXPECT_EQ(cell(0, "Recipe"), "Étage fin");
    // The recipe is searched too; the jobs without one are not found by its stand-in text.
    find<QLineEdit>("searchField").setText("thick");
    EXPECT_EQ(text_of("shownJobsLine"),
              showing(count([](const Printed& job) { return job.recipe == "Thick insulator"; })));
    find<QLineEdit>("searchField").clear();
    choose("recipeChoice", entry_of("recipeChoice", "Without a recipe (no pcbjc file)"));
    find<QLineEdit>("searchField").setText("pcbjc");
    EXPECT_EQ(text_of("shownJobsLine"), showing(0));
    // The choice stays, with the jobs it would show now.
    EXPECT_EQ(combo("recipeChoice").currentText(), "Without a recipe (no pcbjc file) (0)");
}

TEST_F(WindowHistory, NoJobLeftIsASentenceWithoutChartsAndShowAllBringsThemBack) {
    choose("periodChoice", "Last month");
    find<QLineEdit>("searchField").setText("no such board");
    EXPECT_EQ(text_of("shownJobsLine"), showing(0));
    EXPECT_EQ(rows().rowCount(), 0);
    EXPECT_TRUE(find<QLabel>("resultsSentence").isVisible());
    EXPECT_EQ(text_of("resultsSentence"),
              "No job matches Last month (1 Dec 2026 to 31 Dec 2026); search \"no such board\", "
              "so there are no figures or charts.");
    EXPECT_FALSE(chart("periodChart").isVisible());
    EXPECT_FALSE(chart("recipeChart").isVisible());
    // One change, however many fields it clears: the jobs are shown once.
    QSignalSpy changes(&find<JobFilterBar>("jobFilterBar"), &JobFilterBar::changed);
    find<QPushButton>("showAllButton").click();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(combo("periodChoice").currentText(), "All");
    EXPECT_TRUE(find<QLineEdit>("searchField").text().isEmpty());
    EXPECT_TRUE(chart("periodChart").isVisible());
    EXPECT_EQ(text_of("shownJobsLine"), showing(147));
}

TEST_F(WindowHistory, ListsTheJobsLeftOutWithTheirReasons) {
    auto& tabs = find<QTabWidget>("viewTabs");
    tabs.setCurrentIndex(2);
    const QAbstractItemModel& left_out = *find<QTableView>("leftOutTable").model();
    ASSERT_EQ(left_out.rowCount(), 2);
    std::vector<std::string> reasons;
    for (int row = 0; row < 2; ++row)
        reasons.push_back(left_out.index(row, 1).data().toString().toStdString() + ": " +
                          left_out.index(row, 2).data().toString().toStdString());
    std::sort(reasons.begin(), reasons.end());
    EXPECT_EQ(reasons, (std::vector<std::string>{"Lost job: no job folder",
                                                 "Unfinished: no start or end time"}));
    find<QLineEdit>("searchField").setText("LOST");
    EXPECT_EQ(left_out.rowCount(), 1);
    EXPECT_EQ(tabs.tabText(2), "&Left out (1)");
}

TEST_F(WindowHistory, SortsByWhatTheCellsStandFor) {
    table().sortByColumn(column("Time spent"), Qt::AscendingOrder);
    // The job that ends before it starts has the least time.
    EXPECT_EQ(cell(0, "File Name"), "Board reversed");
    EXPECT_EQ(cell(0, "Time spent"), "-1 day, 23:00:00");
    std::vector<Seconds> times;
    for (const Printed& job : jobs_)
        times.push_back(job.time);
    std::sort(times.begin(), times.end());
    for (int row = 1; row < rows().rowCount(); ++row)
        EXPECT_EQ(cell(row, "Time spent").toStdString(),
                  clock_text(times[static_cast<std::size_t>(row)]));

    table().sortByColumn(column("StartTime"), Qt::DescendingOrder);
    EXPECT_EQ(cell(0, "File Name"), QString::fromStdString(board(145)));
    // A filter keeps the order.
    choose("periodChoice", "Last week");
    for (int row = 1; row < rows().rowCount(); ++row)
        EXPECT_GT(cell(row - 1, "StartTime"), cell(row, "StartTime"));
}

TEST_F(WindowHistory, CopiesTheSelectedRowsForASpreadsheet) {
    choose("periodChoice", "Last week");
    table().sortByColumn(column("StartTime"), Qt::AscendingOrder);
    ASSERT_GE(rows().rowCount(), 2);
    table().selectRow(0);
    table().selectionModel()->select(rows().index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(&table(), Qt::Key_C, Qt::ControlModifier);
    std::string expected = "File Name\tStartTime\tEnd Time\tTime spent\tInitial Time "
                           "Estimation\tReal time / estimate\tFinish Status\tRecipe\tPercentage\n";
    std::vector<Printed> week;
    for (const Printed& job : jobs_)
        if (started_in(day(2026, 12, 21), day(2026, 12, 28))(job))
            week.push_back(job);
    std::sort(week.begin(), week.end(),
              [](const Printed& a, const Printed& b) { return a.start < b.start; });
    for (std::size_t i = 0; i < 2; ++i)
        expected += week[i].name + "\t" + log_time(week[i].start) + "\t" +
                    log_time(week[i].start + week[i].time) + "\t" + clock_text(week[i].time) +
                    "\t\t\t" + week[i].status + "\t" +
                    (week[i].recipe.empty() ? "no pcbjc file" : week[i].recipe) + "\t75.0\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
}

TEST_F(WindowHistory, EnterOnAJobOpensItsJobFolder) {
    testing::OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    find<QLineEdit>("searchField").setText("CAFE ETAGES");
    ASSERT_EQ(rows().rowCount(), 1);
    table().setFocus();
    int row = 0;
    while (row < rows().rowCount() && cell(row, "File Name") != "CAFE ETAGES")
        ++row;
    table().selectRow(row);
    QTest::keyClick(&table(), Qt::Key_Return);
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_EQ(fs::path(opened.urls[0].toLocalFile().toStdString()),
              fs::absolute(to_path(root_ / "PrintLogs/CAFE ETAGES")));
}

TEST_F(WindowHistory, AClickOnABarChoosesItsWeekOrRecipeAndASecondTakesItBack) {
    choose("periodChoice", "Last month");
    // The weeks of December 2026: 2026-W49 (from Monday 30 November) to 2026-W53.
    EXPECT_TRUE(chart("periodChart").accessibleDescription().startsWith("2026-W49"));
    click_bar("periodChart", 2);
    EXPECT_EQ(combo("periodChoice").currentText(), "Custom range");
    EXPECT_EQ(find<QDateEdit>("periodFrom").date(), QDate(2026, 12, 14));
    EXPECT_EQ(find<QDateEdit>("periodTo").date(), QDate(2026, 12, 20));
    const Expected week = expected_of(jobs_, started_in(day(2026, 12, 14), day(2026, 12, 21)));
    EXPECT_EQ(text_of("shownJobsLine"), showing(week.jobs));
    EXPECT_EQ(chart("periodChart").selected(), std::optional<std::size_t>(0));
    click_bar("periodChart", 0);
    EXPECT_EQ(combo("periodChoice").currentText(), "Last month");
    EXPECT_EQ(chart("periodChart").selected(), std::nullopt);

    find<QPushButton>("showAllButton").click();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    const QStringList recipes = chart("recipeChart").accessibleDescription().split("; ");
    const auto standard = std::find_if(recipes.begin(), recipes.end(), [](const QString& bar) {
        return bar.startsWith("Standard: ");
    });
    ASSERT_NE(standard, recipes.end());
    click_bar("recipeChart", static_cast<std::size_t>(standard - recipes.begin()));
    EXPECT_TRUE(combo("recipeChoice").currentText().startsWith("Standard ("));
    EXPECT_EQ(text_of("shownJobsLine"), showing(expected_of(jobs_, [](const Printed& job) {
                                                    return job.recipe == "Standard";
                                                }).jobs));
    EXPECT_EQ(chart("recipeChart").selected(), std::optional<std::size_t>(0));
    // The click gave the chart the focus; Enter takes the choice back, as a second click would,
    // though the chosen bar is the chart's only one now.
    ASSERT_TRUE(chart("recipeChart").hasFocus());
    QTest::keyClick(&chart("recipeChart"), Qt::Key_Return);
    EXPECT_TRUE(combo("recipeChoice").currentText().startsWith("Any recipe ("));
    EXPECT_EQ(text_of("shownJobsLine"), showing(147));
}

// The keyboard alone: the focus starts on collecting, waits on the panel during a run rather
// than on Exit, and comes back; Ctrl+F goes to the search.
TEST_F(WindowHistory, TheFocusStartsOnCollectingAndNeverPassesToExitByItself) {
    auto& collect_button = find<QPushButton>("pushButton");
    EXPECT_EQ(window_.focusWidget(), &collect_button);
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    ASSERT_EQ(QApplication::focusWidget(), &collect_button);
    QTest::keyClick(&collect_button, Qt::Key_Space);
    // The run is under way: its end has not been delivered yet.
    EXPECT_FALSE(collect_button.isEnabled());
    EXPECT_NE(QApplication::focusWidget(), &find<QPushButton>("pushButton_2"));
    EXPECT_EQ(QApplication::focusWidget(), &find<QTextBrowser>("textBrowser"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return collect_button.isEnabled(); }, 120'000));
    EXPECT_EQ(QApplication::focusWidget(), &collect_button);

    QTest::keyClick(&window_, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), &find<QLineEdit>("searchField"));
    for (const char* name :
         {"pushButton", "pushButton_2", "pushButton_3", "openWorkbookButton", "showAllButton"})
        EXPECT_TRUE(find<QPushButton>(name).text().contains('&')) << name;
}

} // namespace
} // namespace logger
