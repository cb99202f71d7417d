// The Jobs view as an operator uses it: the header's column menu, Ctrl+C into a spreadsheet,
// a header click to sort and Enter or a double-click to open a job.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "offscreen.h"
#include "results/job_table.h"
#include "widget_tests_main.h"
#include "window/jobs_view.h"

#include "job_records.h"

namespace logger {
namespace {

using testing::job_record;
using testing::shared;
using testing::six_jobs;

// Works the real JobsView widget with clicks, keys and menu actions, then reads the outcome from
// its model, header, selection, clipboard and signal. The view is shown before each test, and the
// test fills it with set_jobs before it looks up a column or a menu action, since both follow the
// records. The menu is found by its object name "columnMenu" and its actions by "column_" and the
// column's name, so these names must stay as the view sets them. Columns are counted as in the
// model, which differs from their place on screen once one is moved.
class JobsViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clicks are aimed at points in the viewport, so the header section and the rows they
        // hit have to be in view at this size.
        view_.resize(1600, 500);
        view_.show();
        // A fatal failure in SetUp keeps the test's body from running against a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }

    int column(const std::string& name) {
        const auto& columns = view_.model().columns();
        const auto found = std::find(columns.begin(), columns.end(), name);
        if (found == columns.end())
            throw std::runtime_error("no column " + name);
        return static_cast<int>(found - columns.begin());
    }
    QHeaderView& header() { return *view_.table().horizontalHeader(); }
    QMenu& column_menu() {
        auto* menu = view_.findChild<QMenu*>("columnMenu");
        // The lookups throw because the ASSERT macros work only in functions that return void.
        if (menu == nullptr)
            throw std::runtime_error("no column menu");
        return *menu;
    }
    // Looked up again on each call: set_jobs can remove an action, as it does with Operator, so a
    // reference should not be kept across it.
    QAction& column_action(const std::string& name) {
        auto* action = column_menu().findChild<QAction*>(QString::fromStdString("column_" + name));
        if (action == nullptr)
            throw std::runtime_error("no action for " + name);
        return *action;
    }
    bool hidden(const std::string& name) { return header().isSectionHidden(column(name)); }
    void select_row(int row) {
        QItemSelectionModel& selection = *view_.table().selectionModel();
        // Select adds to what is already selected, so two calls select two rows. The current cell
        // does not move.
        selection.select(view_.model().index(row, 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Built anew with the fixture for each test. A QWidget needs the application object first, so
    // this cannot become a static member.
    JobsView view_;
};

// One job with the field is enough to give the whole table an Operator column.
RecordList with_operator() {
    JobRecord job = job_record("Alpha");
    job.set("Operator", std::string("Kim"));
    return {job, job_record("Beta")};
}

TEST_F(JobsViewTest, ColumnMenuStartsWithTheShownColumnsAndKeepsChoicesByName) {
    view_.set_jobs(shared(with_operator()));
    const std::vector<std::string> shown = shown_job_columns();
    for (const std::string& name : view_.model().columns()) {
        const bool is_shown = std::find(shown.begin(), shown.end(), name) != shown.end();
        EXPECT_EQ(column_action(name).isChecked(), is_shown) << name;
        EXPECT_EQ(hidden(name), !is_shown) << name;
    }

    // trigger() toggles: Tray Temp starts hidden and appears, while Recipe starts shown and goes.
    column_action("Tray Temp").trigger();
    column_action("Recipe").trigger();
    EXPECT_FALSE(hidden("Tray Temp"));
    EXPECT_TRUE(hidden("Recipe"));
    // A section can be unhidden and still have no width, which the operator would see as a missing
    // column.
    EXPECT_GT(view_.table().columnWidth(column("Tray Temp")), 0);
    // moveSection takes places on screen while column() gives the model's index, hence the
    // visualIndex call.
    header().moveSection(header().visualIndex(column("Tray Temp")), 0);

    // The next run has no Operator: the other choices and places stay, by name.
    view_.set_jobs(shared({job_record("Gamma")}));
    EXPECT_FALSE(hidden("Tray Temp"));
    EXPECT_TRUE(hidden("Recipe"));
    EXPECT_TRUE(column_action("Tray Temp").isChecked());
    EXPECT_FALSE(column_action("Recipe").isChecked());
    EXPECT_EQ(header().visualIndex(column("Tray Temp")), 0);
    // The menu offers only the columns of the present run, so the action goes with its column.
    EXPECT_EQ(column_menu().findChild<QAction*>("column_Operator"), nullptr);
    view_.set_jobs(shared(with_operator()));
    // Operator was never chosen, so it comes back hidden as at first.
    EXPECT_TRUE(hidden("Operator"));

    // The header's context menu is the column menu.
    emit header().customContextMenuRequested(QPoint(5, 5));
    // Reached only if the menu opens without waiting for a choice; a blocking exec() would hold
    // the test at the signal.
    EXPECT_TRUE(column_menu().isVisible());
    column_menu().hide();
}

// The last shown column cannot go: the header, and its menu with it, would be gone.
TEST_F(JobsViewTest, ColumnMenuKeepsOneColumn) {
    view_.set_jobs(shared(with_operator()));
    const std::vector<std::string> shown = shown_job_columns();
    // Starts at 1 so that the first of the shown columns is the one left over.
    for (std::size_t i = 1; i < shown.size(); ++i)
        column_action(shown[i]).trigger();
    QAction& last = column_action(shown.front());
    EXPECT_TRUE(last.isChecked());
    EXPECT_FALSE(last.isEnabled());
    EXPECT_FALSE(hidden(shown.front()));
    // Operator starts hidden, so this shows a second column, and the first may then be hidden
    // again.
    column_action("Operator").trigger();
    EXPECT_TRUE(last.isEnabled());
}

// The tab, the line feed and the carriage return would each split a cell or a row when pasted.
// Beta is there to be left unselected, so the copy must skip it.
RecordList copied_jobs() {
    return {job_record("Alpha", {{"Time spent", duration_value(7200)},
                                 {"Finish Status", std::string("Done")},
                                 {"Recipe", std::string("Fine\tpitch")}}),
            job_record("Beta", {{"Time spent", duration_value(3600)}, {"Recipe", NoRecipe{}}}),
            job_record("Gamma", {{"Time spent", duration_value(10800)},
                                 {"Finish Status", std::string("Aborted")},
                                 {"Recipe", std::string("two\nlines\r")}})};
}

// Two rows selected out of order, a column hidden and one moved: the rows as shown, the visible
// columns as on screen, a cell's tab and line breaks as spaces.
TEST_F(JobsViewTest, CopiesTheSelectedRowsAsTabSeparatedText) {
    view_.set_jobs(shared(copied_jobs()));
    // Toggling hides these six because they all start shown. File Name, Time spent and Recipe
    // remain.
    for (const char* name : {"StartTime", "End Time", "Initial Time Estimation",
                             real_against_estimate, "Percentage", "Finish Status"})
        column_action(name).trigger();
    header().moveSection(header().visualIndex(column("Recipe")), 0);
    view_.model().sort(column("Time spent"), Qt::AscendingOrder); // Beta, Alpha, Gamma
    // Gamma is selected before Alpha, yet the text must follow the rows on screen.
    select_row(2);
    select_row(1);
    // A line of column names comes first, and every line ends with a line feed. Each break becomes
    // one space and nothing is trimmed, so "lines\r" keeps a space at its end.
    const QString expected = "Recipe\tFile Name\tTime spent\n"
                             "Fine pitch\tAlpha\t2:00:00\n"
                             "two lines \tGamma\t3:00:00\n";
    EXPECT_EQ(view_.selected_rows_text(), expected);

    QClipboard& clipboard = *QGuiApplication::clipboard();
    // A known text goes in first, so that a key press that copies nothing cannot pass on an
    // earlier result.
    clipboard.setText("before");
    QTest::keyClick(&view_.table(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), expected);

    // The table's context menu has the same copy.
    clipboard.setText("before");
    const QList<QAction*> actions = view_.table().actions();
    const auto copy = std::find_if(actions.begin(), actions.end(),
                                   [](QAction* action) { return action->text() == "Copy"; });
    // Fatal, because the next step dereferences the iterator.
    ASSERT_NE(copy, actions.end());
    (*copy)->trigger();
    EXPECT_EQ(clipboard.text(), expected);

    // Nothing selected, nothing copied.
    view_.table().clearSelection();
    EXPECT_EQ(view_.selected_rows_text(), "");
    clipboard.setText("before");
    QTest::keyClick(&view_.table(), Qt::Key_C, Qt::ControlModifier);
    // With no selection the clipboard keeps its content instead of being overwritten with an empty
    // text.
    EXPECT_EQ(clipboard.text(), "before");
}

// Six jobs whose "Time spent" orders them 5, 3, 1, 4, 2, 0.
TEST_F(JobsViewTest, AHeaderClickSortsAndActivationGivesTheJobNotTheRow) {
    view_.set_jobs(shared(six_jobs()));
    const int spent = column("Time spent");
    QTest::mouseClick(header().viewport(), Qt::LeftButton, {},
                      QPoint(header().sectionViewportPosition(spent) + 5, header().height() / 2));
    EXPECT_EQ(view_.model().sort_column(), spent);
    EXPECT_EQ(view_.model().sort_order(), Qt::AscendingOrder);

    QSignalSpy activated(&view_, &JobsView::job_activated);
    QTableView& table = view_.table();
    // The key acts on the current cell, so each press needs its row made current first.
    table.setCurrentIndex(view_.model().index(0, 0));
    QTest::keyClick(&table, Qt::Key_Return);
    table.setCurrentIndex(view_.model().index(1, 0));
    // Qt has two key codes here: Key_Return is the main key and Key_Enter the one on the keypad.
    // Both must open the job.
    QTest::keyClick(&table, Qt::Key_Enter, Qt::KeypadModifier);
    const QModelIndex third = view_.model().index(2, 0);
    // A double-click comes after the press of its first click.
    const QPoint at = table.visualRect(third).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
    // Exactly three: the single click before the double-click must not open the job as well. It is
    // fatal because the lines below index into the list.
    ASSERT_EQ(activated.count(), 3);
    // Rows 0, 1 and 2 were activated and the signal carries 5, 3 and 1, the jobs' record indexes.
    EXPECT_EQ(activated[0][0].value<std::size_t>(), 5u);
    EXPECT_EQ(activated[1][0].value<std::size_t>(), 3u);
    EXPECT_EQ(activated[2][0].value<std::size_t>(), 1u);
}

// A filter's new jobs keep the sort, and the selected jobs that are still shown stay selected.
TEST_F(JobsViewTest, ShownJobsKeepTheSortAndTheSelection) {
    view_.set_jobs(shared(six_jobs()));
    JobTableModel& model = view_.model();
    model.sort(column("Time spent"), Qt::DescendingOrder);
    // Descending order is 0, 2, 4, 1, 3, 5, so job 1 is selected in row 3 and job 3 in row 4.
    select_row(model.row_of(1));
    select_row(model.row_of(3));
    // NoUpdate moves the current cell and leaves the two selected rows as they are.
    view_.table().selectionModel()->setCurrentIndex(model.index(model.row_of(1), 0),
                                                    QItemSelectionModel::NoUpdate);

    // The model resets when its shown jobs change, and a reset clears the selection and the
    // current cell, so the view has to restore both by job. Job 1 moves from row 3 to row 2, and
    // job 3 is no longer shown and drops out of the selection.
    view_.show_jobs({1, 2, 4});
    EXPECT_EQ(model.job_at(0), 2u);
    EXPECT_EQ(model.job_at(1), 4u);
    EXPECT_EQ(model.job_at(2), 1u);
    const QModelIndexList selected = view_.table().selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model.job_at(selected.front().row()), 1u);
    EXPECT_EQ(view_.table().currentIndex().row(), model.row_of(1));
}

} // namespace
} // namespace logger

// The platform is read from the environment when the application object is made, so run_offscreen
// has to stay first. A platform that is already set there is kept.
int main(int argc, char** argv) {
    logger::testing::run_offscreen();
    return logger::testing::run_widget_tests(argc, argv);
}
