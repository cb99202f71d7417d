// The Jobs table's model over a run's shared records: its cells, its sort by what the cells stand
// for, and the jobs a filter shows, which keep the sort.

#include <gtest/gtest.h>

#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "results/job_table.h"
#include "window/job_table_model.h"

#include "job_records.h"

namespace logger {
namespace {

using testing::job_record;
using testing::may_4th;
using testing::shared;
using testing::six_jobs;

// Drives JobTableModel directly, with no view on it: each test hands it a list of records through
// set_jobs, then sorts or filters and reads the result back. The helpers turn column names into
// indexes and rows into record indexes, so the tests do not depend on where a column stands. The
// columns come from the records, so set_jobs has to run before a column is looked up by name. The
// tests share no state: each builds its own model, and the order of calls within a test is what it
// checks.
int column_of(const JobTableModel& model, const std::string& name) {
    const auto& columns = model.columns();
    const auto found = std::find(columns.begin(), columns.end(), name);
    // A missing column throws instead of giving -1, because sort(-1) is a valid request for record
    // order and would hide a misspelt name.
    if (found == columns.end())
        throw std::runtime_error("no column " + name);
    return static_cast<int>(found - columns.begin());
}

// An invalid QVariant also turns into an empty string here, so a cell without a value and a cell
// with an empty text read the same.
QString cell(const JobTableModel& model, int row, const std::string& column) {
    return model.data(model.index(row, column_of(model, column))).toString();
}

// A column's texts, row by row.
std::vector<std::string> column_texts(const JobTableModel& model, const std::string& column) {
    std::vector<std::string> texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.push_back(cell(model, row, column).toStdString());
    return texts;
}

// The record index of each row.
std::vector<std::size_t> rows(const JobTableModel& model) {
    // These are positions in the list given to set_jobs, which sorting and filtering leave alone,
    // so they tell jobs apart even when their cells are equal.
    std::vector<std::size_t> jobs;
    for (int row = 0; row < model.rowCount(); ++row)
        jobs.push_back(model.job_at(row));
    return jobs;
}

// A variant that holds no alignment comes out as no flags at all, which equals neither the left
// nor the right value the test compares with.
Qt::Alignment alignment(const JobTableModel& model, int row, const std::string& column) {
    return model.data(model.index(row, column_of(model, column)), Qt::TextAlignmentRole)
        .value<Qt::Alignment>();
}

TEST(JobTableModel, CellsReadAsTheStatisticsFile) {
    // The first job has one field of each kind of value, to show how each is written. Count holds
    // a number and its text, and the cell shows the text, "+480".
    JobRecord timed = job_record("Prüfung Ω", {{"StartTime", may_4th(10, 0)},
                                               {"Time spent", duration_value(8100)},
                                               {"Initial Time Estimation", duration_value(7200)},
                                               {"Recipe", NoRecipe{}},
                                               {"Percentage", 75.0},
                                               {"Total Slices", Count{480, "+480"}}});
    // This one field serves two checks: a column added after the usual ones, and a text long
    // enough to need a tooltip.
    timed.set("Operator", std::string(100, 'k'));
    JobTableModel model;
    model.set_jobs(shared({timed, job_record("Untimed")}));

    // The second job has no field that the first lacks, so the columns of both must equal those of
    // the first alone.
    const RecordList listed = {timed};
    EXPECT_EQ(model.columns(), job_columns(listed));
    EXPECT_EQ(model.columns().back(), "Operator");
    for (int c = 0; c < model.columnCount(); ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString().toStdString(),
                  model.columns()[static_cast<std::size_t>(c)]);

    EXPECT_EQ(cell(model, 0, "File Name"), QString::fromUtf8("Prüfung Ω"));
    EXPECT_EQ(cell(model, 0, "StartTime"), "2023-05-04__10-00-00");
    EXPECT_EQ(cell(model, 0, "Time spent"), "2:15:00");
    EXPECT_EQ(cell(model, 0, "Recipe"), "no pcbjc file");
    EXPECT_EQ(cell(model, 0, "Percentage"), "75.0");
    EXPECT_EQ(cell(model, 0, "Total Slices"), "+480");
    // 8100 s spent against 7200 s estimated is 1.125, shown as the whole percentage 113 %.
    EXPECT_EQ(cell(model, 0, real_against_estimate), "113 %");
    // Without the two times there is no share to compute, so the cell is empty rather than "0 %".
    EXPECT_EQ(cell(model, 1, real_against_estimate), "");
    EXPECT_EQ(cell(model, 1, "Operator"), "");

    // Numbers to the right, texts and empty cells to the left.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    EXPECT_EQ(alignment(model, 0, "Time spent"), right);
    EXPECT_EQ(alignment(model, 0, "Percentage"), right);
    EXPECT_EQ(alignment(model, 0, real_against_estimate), right);
    EXPECT_EQ(alignment(model, 0, "File Name"), left);
    EXPECT_EQ(alignment(model, 0, "Recipe"), left);
    EXPECT_EQ(alignment(model, 1, "Time spent"), left);

    // A long text has its tooltip, a short one none.
    const auto tooltip = [&](const std::string& column) {
        return model.data(model.index(0, column_of(model, column)), Qt::ToolTipRole);
    };
    EXPECT_EQ(tooltip("Operator").toString().toStdString(), std::string(100, 'k'));
    EXPECT_FALSE(tooltip("File Name").isValid());
}

struct SortCase {
    const char* name;
    std::string column;
    std::vector<std::optional<FieldValue>> values; // a job each; none leaves the cell empty
    std::vector<std::string> ascending;            // the column's texts, row by row
    // Written out rather than taken as ascending reversed, since the empty cell stays last in both
    // directions.
    std::vector<std::string> descending;
    // GoogleTest finds this friend by the argument's type and prints the case's name in place of
    // the struct's raw bytes.
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
};

class JobTableModelSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(JobTableModelSort, ByWhatTheCellsStandForEmptyCellsLast) {
    const SortCase& c = GetParam();
    RecordList jobs;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        const std::string name = "Job " + std::to_string(i);
        // A job without a value gets no field at all, which is not the same as a field with an
        // empty text.
        jobs.push_back(c.values[i] ? job_record(name, {{c.column, *c.values[i]}})
                                   : job_record(name));
    }
    JobTableModel model;
    model.set_jobs(shared(jobs));
    model.sort(column_of(model, c.column), Qt::AscendingOrder);
    EXPECT_EQ(column_texts(model, c.column), c.ascending);
    // The second sort starts from rows that are already sorted, so it also checks that one sort
    // can follow another on the same model.
    model.sort(column_of(model, c.column), Qt::DescendingOrder);
    EXPECT_EQ(column_texts(model, c.column), c.descending);
}

// Both times are in seconds, and their quotient is the computed column: estimated(1800, 3600)
// reads "50 %". The name is empty because the test looks only at the share.
JobRecord estimated(Seconds spent, Seconds estimate) {
    return job_record("", {{"Time spent", duration_value(spent)},
                           {"Initial Time Estimation", duration_value(estimate)}});
}

// Several cases would come out differently if the cells were compared as texts: "10:00:00" would
// come before "9:00:00", "100.0" before "9.5" and "+480" before "10". The -10 s duration reads "-1
// day, 23:59:50", a day back and 86390 s forward. Tray Temp holds strings, yet "9" must come
// before "10". With no name generator, GoogleTest numbers the cases by position, so a case added
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Columns, JobTableModelSort,
    ::testing::Values(
        SortCase{"DateTimes",
                 "StartTime",
                 {may_4th(14, 5), std::nullopt, may_4th(9, 30), may_4th(10, 0)},
                 {"2023-05-04__09-30-00", "2023-05-04__10-00-00", "2023-05-04__14-05-00", ""},
                 {"2023-05-04__14-05-00", "2023-05-04__10-00-00", "2023-05-04__09-30-00", ""}},
        // A job that ends before it starts has a negative time, before every other.
        SortCase{"Durations",
                 "Time spent",
                 {duration_value(36000), duration_value(-10), std::nullopt, duration_value(32400),
                  duration_value(86400)},
                 {"-1 day, 23:59:50", "9:00:00", "10:00:00", "1 day, 0:00:00", ""},
                 {"1 day, 0:00:00", "10:00:00", "9:00:00", "-1 day, 23:59:50", ""}},
        SortCase{"Counts",
                 "Total Slices",
                 {Count{10, "10"}, std::nullopt, Count{480, "+480"}, Count{9, "9"}},
                 {"9", "10", "+480", ""},
                 {"+480", "10", "9", ""}},
        SortCase{"Percentages",
                 "Percentage",
                 {10.0, 9.5, std::nullopt, 100.0},
                 {"9.5", "10.0", "100.0", ""},
                 {"100.0", "10.0", "9.5", ""}},
        SortCase{"NumbersAsText",
                 "Tray Temp",
                 {std::string("10"), std::string("9"), std::nullopt, std::string("45.5")},
                 {"9", "10", "45.5", ""},
                 {"45.5", "10", "9", ""}},
        SortCase{"Texts",
                 "Recipe",
                 {std::string("fine pitch"), NoRecipe{}, std::nullopt, std::string("Coarse")},
                 {"Coarse", "fine pitch", "no pcbjc file", ""},
                 {"no pcbjc file", "fine pitch", "Coarse", ""}}));

// The computed column sorts by the share, not by its text ("113 %" against "50 %").
TEST(JobTableModel, SortsTheShareOfTheEstimateByItsValue) {
    JobTableModel model;
    // The shares are 113 %, none, 50 % and 1000 %: an estimate of 0 gives an empty cell instead of
    // a division by zero. Sorted as texts, the three would run 1000, 113, 50, the exact reverse of
    // their values.
    model.set_jobs(shared({estimated(8100, 7200), estimated(3600, 0), estimated(1800, 3600),
                           estimated(36000, 3600)}));
    const int share = column_of(model, real_against_estimate);
    model.sort(share, Qt::AscendingOrder);
    EXPECT_EQ(column_texts(model, real_against_estimate),
              (std::vector<std::string>{"50 %", "113 %", "1000 %", ""}));
    model.sort(share, Qt::DescendingOrder);
    EXPECT_EQ(column_texts(model, real_against_estimate),
              (std::vector<std::string>{"1000 %", "113 %", "50 %", ""}));
}

// Jobs that tie stay in record order, whichever way and whatever was sorted before.
TEST(JobTableModel, SortIsStableFromRecordOrder) {
    RecordList jobs;
    for (const char* status : {"Done", "Aborted", "Done", "Aborted", "Done"})
        jobs.push_back(job_record("", {{"Finish Status", std::string(status)}}));
    // With these two values the first sort gives 2, 1, 0, 3, 4. Sorting that order by status would
    // put job 2 before job 0 among the "Done" jobs, so the expected 0, 2, 4 shows that each sort
    // begins from record order.
    jobs[1].set("Percentage", 50.0);
    jobs[2].set("Percentage", 10.0);
    JobTableModel model;
    model.set_jobs(shared(jobs));
    model.sort(column_of(model, "Percentage"), Qt::AscendingOrder);
    model.sort(column_of(model, "Finish Status"), Qt::AscendingOrder);
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{1, 3, 0, 2, 4}));
    model.sort(column_of(model, "Finish Status"), Qt::DescendingOrder);
    // Descending swaps the two groups but not the jobs within them. Reading the ascending rows
    // backwards would give 4, 2, 0, 3, 1 instead.
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{0, 2, 4, 1, 3}));
    // No column: record order again.
    model.sort(-1, Qt::AscendingOrder);
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(model.sort_column(), -1);
}

// Six jobs whose "Time spent" orders them 5, 3, 1, 4, 2, 0.
TEST(JobTableModel, ShownJobsKeepTheSortAndTheSortKeepsThem) {
    JobTableModel model;
    model.set_jobs(shared(six_jobs()));
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    const int spent = column_of(model, "Time spent");
    model.sort(spent, Qt::AscendingOrder);

    // Created after set_jobs and the first sort, so that it counts only the reset made by
    // show_jobs.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // In record order, as a filter gives them; repeated and unknown indexes change nothing.
    model.show_jobs({0, 2, 2, 3, 5, 6, 100});
    EXPECT_EQ(reset.count(), 1);
    // The records are 0 to 5, so 6 and 100 drop out and the second 2 adds no row. What is left of
    // 5, 3, 1, 4, 2, 0 is 5, 3, 2, 0.
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{5, 3, 2, 0}));
    EXPECT_EQ(model.shown(), 4u);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.row_of(2), 2);
    // A job that the filter hides and an index that no record has give the same answer, -1.
    EXPECT_EQ(model.row_of(1), -1);
    EXPECT_EQ(model.row_of(6), -1);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.row_of(model.job_at(row)), row);

    // Sorting rearranges the shown jobs only and does not bring back the hidden 1 and 4.
    model.sort(spent, Qt::DescendingOrder);
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{0, 2, 3, 5}));
    // Each call replaces the shown jobs rather than narrowing them: 1 and 4 were hidden until now.
    // They come in descending order without another sort.
    model.show_jobs({1, 4});
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{4, 1}));
    EXPECT_EQ(model.sort_column(), spent);
    EXPECT_EQ(model.sort_order(), Qt::DescendingOrder);
    // An empty list means that no job matches, not that there is no filter.
    model.show_jobs({});
    EXPECT_EQ(model.rowCount(), 0);
}

// A selection and the current cell are persistent indexes: sorting moves them with their jobs.
TEST(JobTableModel, PersistentIndexesFollowTheirJobsWhenSorted) {
    JobTableModel model;
    model.set_jobs(shared(six_jobs()));
    model.show_jobs({0, 1, 3, 5});
    // Before the sort the rows are 0, 1, 3, 5, so job 3 stands in row 2 and job 0 in row 0. Column
    // 2 is used so that a lost column shows too.
    const QPersistentModelIndex job_3(model.index(model.row_of(3), 2));
    const QPersistentModelIndex job_0(model.index(model.row_of(0), 0));
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);

    model.sort(column_of(model, "Time spent"), Qt::AscendingOrder);
    // The sort has to announce a changed layout, not a reset, since a reset makes persistent
    // indexes invalid.
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{5, 3, 1, 0}));
    EXPECT_EQ(job_3.row(), 1);
    EXPECT_EQ(job_3.column(), 2);
    EXPECT_EQ(job_0.row(), 3);
}

TEST(JobTableModel, NewJobsResetColumnsRowsAndSort) {
    JobTableModel model;
    model.set_jobs(shared(six_jobs()));
    // This sort and the filter after it are the state that the next set_jobs must drop.
    model.sort(column_of(model, "Time spent"), Qt::AscendingOrder);
    model.show_jobs({1});

    JobRecord extra = job_record("Other");
    extra.set("Operator", std::string("Kim"));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.set_jobs(shared({extra, job_record("Second"), job_record("Third")}));
    EXPECT_EQ(reset.count(), 1);
    // All three new jobs show, in record order. Had the old filter stayed, only job 1 would be
    // left.
    EXPECT_EQ(rows(model), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(model.sort_column(), -1);
    EXPECT_EQ(model.columns().back(), "Operator");
    EXPECT_EQ(cell(model, 0, "Operator"), "Kim");

    // A null list empties the model, columns included. The calls after it name a job and a column
    // that no longer exist, and must leave the table empty.
    model.set_jobs(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.row_of(0), -1);
    model.show_jobs({0});
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace logger
