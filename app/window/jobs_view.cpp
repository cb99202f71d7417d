/*
 * Shows the job table and adds what a plain table view lacks: a menu to show and hide columns,
 * copying of whole rows, and Enter or a double click to open a job. New records go to the model
 * first, then the columns are arranged and fitted to them. Column places and choices are carried
 * over by name and the selection by record index, because column numbers change with the records
 * and row numbers with each filter. Keys reach the table through an event filter, which takes copy
 * and Enter before the table acts on them.
 */
#include "window/jobs_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

#include "results/job_table.h"

namespace logger {

namespace {

// Columns are fitted to the header and this many rows, never to all of them: a run of a
// hundred thousand jobs must show at once.
constexpr int fitted_rows = 50;
// No fitted column is wider than this many average characters; a long cell has its tooltip.
constexpr int widest_column = 40;

// A cell as one spreadsheet cell: a tab or a line break in it would split it.
std::string one_cell(std::string text) {
    // Each character becomes one space, so a Windows line break leaves two.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

// The keypad's Enter carries the keypad modifier, which is masked out; with Shift, Ctrl or Alt
// held it does not count.
bool is_enter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

JobsView::JobsView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    table_ = new QTableView(this);
    table_->setObjectName("jobTable");
    table_->setAccessibleName("Jobs");
    table_->setAccessibleDescription(
        "The kept jobs of the last run, one row each. A column's header sorts by it; the "
        "header's context menu shows and hides columns. Enter opens the job's folder, Ctrl+C "
        "copies the selected rows.");
    // After the table, so that the table, deleted first, never sees the model go.
    model_ = new JobTableModel(this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab leaves the table for the next widget rather than moving between cells.
    table_->setTabKeyNavigation(false);
    table_->setFocusPolicy(Qt::StrongFocus);
    // Giving the focus to this view gives it to the table, where the keys are handled.
    setFocusProxy(table_);

    // Row numbers mean nothing once sorted; rows of one height keep a long table fast.
    QHeaderView* rows = table_->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setResizeContentsPrecision(fitted_rows);
    // A line of text and a little room: the style's default leaves half the rows unseen.
    rows->setDefaultSectionSize(table_->fontMetrics().height() + 6);

    QHeaderView* header = table_->horizontalHeader();
    // Dragged columns change only their visual place; the model's column numbers stay. The code
    // below therefore translates between visual and logical indexes.
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setResizeContentsPrecision(fitted_rows);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // Record order until a header is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's indicator, so the indicator has to be set
    // to no column first.
    table_->setSortingEnabled(true);
    layout->addWidget(table_);

    // Empty until rebuild_columns fills it with one entry for each column.
    column_menu_ = new QMenu("Columns", this);
    column_menu_->setObjectName("columnMenu");
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint at) {
        // The point comes in the coordinates of the header's viewport, not of the header itself.
        column_menu_->popup(header->viewport()->mapToGlobal(at));
    });

    copy_action_ = new QAction("Copy", table_);
    copy_action_->setObjectName("copyRows");
    copy_action_->setShortcut(QKeySequence::Copy);
    // Active only while the table itself has the focus, so that copying in another widget of the
    // window is left alone.
    copy_action_->setShortcutContext(Qt::WidgetShortcut);
    connect(copy_action_, &QAction::triggered, this, &JobsView::copy_selected_rows);
    table_->addAction(copy_action_);
    // The table's context menu is made of its own actions, which puts Copy on a right click.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The table's keys come here first: its own Ctrl+C would copy one cell, and its Enter
    // activates by the style's rules.
    table_->installEventFilter(this);
    // The signal carries the record index, since a row number means something else after a sort or
    // a filter.
    connect(table_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit job_activated(model_->job_at(index.row()));
    });
}

// The names are read in screen order before the model takes the new records, while the header and
// the model still agree on the old columns. On the first call there are none.
void JobsView::set_jobs(std::shared_ptr<const RecordList> jobs) {
    QHeaderView* header = table_->horizontalHeader();
    std::vector<std::string> visual;
    for (int v = 0; v < header->count(); ++v)
        visual.push_back(model_->columns()[static_cast<std::size_t>(header->logicalIndex(v))]);
    model_->set_jobs(std::move(jobs));
    // The model has gone back to record order, and the header's arrow must say the same.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    rebuild_columns(visual);
    // After the columns are rebuilt, so that widths are fitted to the new records.
    fit_columns();
}

void JobsView::show_jobs(const std::vector<std::size_t>& jobs) {
    // The selection by job, since the rows change.
    std::vector<std::size_t> selected;
    // A row can turn up in more than one range, and its job is then listed more than once; the
    // duplicates go once the new rows are known.
    for (const QItemSelectionRange& range : table_->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected.push_back(model_->job_at(row));
    const QModelIndex current = table_->currentIndex();
    const bool has_current = current.isValid();
    const std::size_t current_job = has_current ? model_->job_at(current.row()) : 0;

    // Resets the model, which clears the selection and the current cell; indexes taken before this
    // are no longer valid, so only the jobs saved above are used afterwards.
    model_->show_jobs(jobs);

    std::vector<int> rows;
    // Jobs that the filter now hides drop out of the selection, and do not come back with a later
    // filter.
    for (const std::size_t job : selected)
        if (const int row = model_->row_of(job); row >= 0)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int last_column = model_->columnCount() - 1;
    QItemSelection selection;
    // Joins neighbouring rows into one range: rows 2, 3, 4, 7 give the ranges 2 to 4 and 7 to 7.
    // Selecting everything in a long table thus makes one range instead of one for each row. It
    // needs the rows sorted and without duplicates.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(model_->index(rows[i], 0), model_->index(rows[j], last_column));
        i = j + 1;
    }
    QItemSelectionModel* selection_model = table_->selectionModel();
    // NoUpdate moves the current cell without touching the selection, which the next call sets as
    // a whole. If the current job is hidden, no cell is made current.
    if (has_current)
        if (const int row = model_->row_of(current_job); row >= 0)
            selection_model->setCurrentIndex(model_->index(row, current.column()),
                                             QItemSelectionModel::NoUpdate);
    selection_model->select(selection, QItemSelectionModel::ClearAndSelect);
}

// A line of column names and then a line for each selected row, tabs between the cells, as a
// spreadsheet takes them. Only visible columns are written, in their order on screen.
QString JobsView::selected_rows_text() const {
    const RecordList* jobs = model_->jobs();
    if (jobs == nullptr)
        return {};
    // One flag for each row makes overlapping ranges count once and puts the lines in table order,
    // whatever order the rows were selected in.
    std::vector<bool> selected(model_->shown(), false);
    for (const QItemSelectionRange& range : table_->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[static_cast<std::size_t>(row)] = true;
    if (std::find(selected.begin(), selected.end(), true) == selected.end())
        return {};

    const QHeaderView* header = table_->horizontalHeader();
    // Pointers into the model's own names, good only while the model keeps its columns; nothing
    // here changes them.
    std::vector<const std::string*> columns;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (!header->isSectionHidden(logical))
            columns.push_back(&model_->columns()[static_cast<std::size_t>(logical)]);
    }
    std::string text;
    // Takes a function from a column's name to its text, so that the header line and the job lines
    // are built alike. Two columns A and B give "A", a tab, "B" and a line break.
    const auto add_line = [&](auto cell_of) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                text += '\t';
            text += one_cell(cell_of(*columns[c]));
        }
        text += '\n';
    };
    add_line([](const std::string& column) { return column; });
    for (std::size_t row = 0; row < selected.size(); ++row)
        if (selected[row]) {
            const JobRecord& job = (*jobs)[model_->job_at(static_cast<int>(row))];
            add_line([&](const std::string& column) { return job_cell_text(job, column); });
        }
    return QString::fromStdString(text);
}

bool JobsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+C as a key of the table's own, so that it is the rows' copy and not a shortcut
        // that another widget of the window might hold too.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            // Accepting the override makes Qt send the key on as an ordinary key press, which the
            // branch below handles, instead of triggering a shortcut.
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copy_selected_rows();
            return true;
        }
        if (is_enter(*key)) {
            if (const QModelIndex current = table_->currentIndex(); current.isValid())
                emit job_activated(model_->job_at(current.row()));
            // Taken even when there is no current cell, so that the table's own handling of Enter
            // cannot activate a job a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JobsView::copy_selected_rows() {
    const QString text = selected_rows_text();
    // With nothing selected the clipboard keeps what it had.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

// Runs after the model has its new columns, with the names of the old ones in screen order.
// Clearing the menu also deletes its old actions, and with them the connections that hold old
// column numbers.
void JobsView::rebuild_columns(const std::vector<std::string>& visual_before) {
    column_menu_->clear();
    QHeaderView* header = table_->horizontalHeader();
    const std::vector<std::string>& columns = model_->columns();

    // The columns that were there keep their places on screen, by name, ahead of new ones.
    int place = 0;
    // With B, A, X on screen before and the new columns A, B, C, B moves to place 0 and A to place
    // 1, X is skipped without using up a place, and C ends up after them.
    for (const std::string& name : visual_before) {
        const auto found = std::find(columns.begin(), columns.end(), name);
        if (found == columns.end())
            continue;
        const int logical = static_cast<int>(found - columns.begin());
        header->moveSection(header->visualIndex(logical), place++);
    }

    const std::vector<std::string> shown = shown_job_columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::string& name = columns[c];
        const auto choice = chosen_.find(name);
        // What the operator chose for a column of this name wins, and the default list decides
        // only for columns never switched. A choice outlives runs that lack the column.
        const bool visible = choice != chosen_.end()
                                 ? choice->second
                                 : std::find(shown.begin(), shown.end(), name) != shown.end();
        QAction* action = column_menu_->addAction(QString::fromStdString(name));
        action->setObjectName(QString::fromStdString("column_" + name));
        action->setCheckable(true);
        action->setChecked(visible);
        header->setSectionHidden(static_cast<int>(c), !visible);
        // Connected only after the box is set, so that setting it up is not recorded as the
        // operator's choice.
        connect(action, &QAction::toggled, this,
                [this, c](bool on) { set_column_shown(static_cast<int>(c), on); });
    }
    guard_last_column();
}

// The choice is stored by name, as the column may have another number in the next run. A column
// that appears is fitted and capped like the others.
void JobsView::set_column_shown(int column, bool shown) {
    table_->horizontalHeader()->setSectionHidden(column, !shown);
    chosen_[model_->columns()[static_cast<std::size_t>(column)]] = shown;
    if (shown) {
        table_->resizeColumnToContents(column);
        cap_width(column);
    }
    guard_last_column();
}

// Keeps at least one column visible: when a single box is checked, its entry is disabled and
// cannot be unchecked. Checking a second one enables it again, so this must run after every change
// of the boxes.
void JobsView::guard_last_column() {
    const QList<QAction*> actions = column_menu_->actions();
    const auto checked = std::count_if(actions.begin(), actions.end(),
                                       [](const QAction* action) { return action->isChecked(); });
    for (QAction* action : actions)
        action->setEnabled(!(checked == 1 && action->isChecked()));
}

// The cap comes second, because fitting sets the width anew from the contents.
void JobsView::fit_columns() {
    table_->resizeColumnsToContents();
    for (int c = 0; c < model_->columnCount(); ++c)
        cap_width(c);
}

// With an average character of 7 pixels the limit is 280; narrower columns keep their width. It
// applies only when a column is fitted, so the operator can still drag one wider.
void JobsView::cap_width(int column) {
    const int widest = table_->fontMetrics().averageCharWidth() * widest_column;
    if (table_->columnWidth(column) > widest)
        table_->setColumnWidth(column, widest);
}

} // namespace logger
