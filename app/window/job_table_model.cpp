/*
 * Serves the records to a table view through two layers of indexes. One holds every record in sort
 * order, the other marks which records are shown; filtering the first by the second gives the
 * rows, along with the way back from a record to its row. Sorting replaces the order and filtering
 * replaces the marks, and both end by rebuilding the rows, so neither undoes the other.
 */
#include "window/job_table_model.h"

#include <numeric>
#include <utility>
#include <variant>

#include "results/job_table.h"

namespace logger {

namespace {

// A cell longer than this is likely cut in its column: its whole text goes in its tooltip.
constexpr qsizetype long_text = 60;

// The order that leaves the records as they are: 3 gives 0, 1, 2.
std::vector<std::size_t> record_order(std::size_t count) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    return order;
}

} // namespace

JobTableModel::JobTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The order and the mask get one entry for each record here, and the other methods rely on those
// sizes. The reset makes views drop their selection and current cell.
void JobTableModel::set_jobs(std::shared_ptr<const RecordList> jobs) {
    beginResetModel();
    jobs_ = std::move(jobs);
    const std::size_t count = jobs_ == nullptr ? 0 : jobs_->size();
    columns_ = jobs_ == nullptr ? std::vector<std::string>{} : job_columns(*jobs_);
    order_ = record_order(count);
    shown_mask_.assign(count, true);
    sort_column_ = -1;
    sort_order_ = Qt::AscendingOrder;
    rebuild_rows();
    endResetModel();
}

// The sort order is left alone. As the model is reset, a view that wants to keep its selection
// must save it by job before the call.
void JobTableModel::show_jobs(const std::vector<std::size_t>& jobs) {
    beginResetModel();
    shown_mask_.assign(shown_mask_.size(), false);
    for (const std::size_t job : jobs)
        if (job < shown_mask_.size())
            shown_mask_[job] = true;
    rebuild_rows();
    endResetModel();
}

// With order_ 2, 0, 1 and record 1 hidden, rows_ becomes 2, 0 and row_of_ becomes 1, -1, 0.
void JobTableModel::rebuild_rows() {
    rows_.clear();
    row_of_.assign(order_.size(), -1);
    for (const std::size_t job : order_)
        if (shown_mask_[job]) {
            // Taken before the push, so that the size is the row about to be added.
            row_of_[job] = static_cast<int>(rows_.size());
            rows_.push_back(job);
        }
}

// A row outside the table throws; a negative one turns into a huge index and throws too.
std::size_t JobTableModel::job_at(int row) const {
    return rows_.at(static_cast<std::size_t>(row));
}

int JobTableModel::row_of(std::size_t job) const {
    return job < row_of_.size() ? row_of_[job] : -1;
}

// A valid parent is a cell, and cells of a table have no children.
int JobTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int JobTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant JobTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.column() < 0 ||
        static_cast<std::size_t>(index.row()) >= rows_.size() ||
        static_cast<std::size_t>(index.column()) >= columns_.size())
        return {};
    // jobs_ cannot be null here: without records there are no rows, and the check above has
    // returned.
    const JobRecord& job = (*jobs_)[rows_[static_cast<std::size_t>(index.row())]];
    const std::string& column = columns_[static_cast<std::size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(job_cell_text(job, column));
    // A text of exactly 60 characters gets no tooltip, one of 61 does.
    case Qt::ToolTipRole: {
        QString text = QString::fromStdString(job_cell_text(job, column));
        return text.size() > long_text ? QVariant(text) : QVariant();
    }
    case Qt::TextAlignmentRole: {
        // Decided for each cell by the key it sorts by, so a column that mixes numbers and text
        // aligns each by its own kind.
        const bool number = std::holds_alternative<double>(job_sort_key(job, column));
        return QVariant::fromValue(
            Qt::Alignment(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft)));
    }
    default:
        return {};
    }
}

QVariant JobTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<std::size_t>(section) >= columns_.size())
        return {};
    // A first click on a header sorts from the smallest, the earliest, A.
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(static_cast<int>(Qt::AscendingOrder));
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(columns_[static_cast<std::size_t>(section)]);
}

// Views must be told before anything moves, and the persistent indexes must be turned into jobs
// while rows_ still holds the old order.
void JobTableModel::sort(int column, Qt::SortOrder order) {
    const bool by_column = column >= 0 && static_cast<std::size_t>(column) < columns_.size();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The jobs of the persistent indexes (the selection, the current cell), found again after.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> before_jobs;
    before_jobs.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        before_jobs.push_back(job_at(index.row()));

    // From record order each time, so that jobs that tie stay in record order whatever was
    // sorted before.
    order_ = record_order(order_.size());
    // Without records there are no columns either, so by_column is false and jobs_ is not
    // dereferenced.
    if (by_column)
        sort_job_rows(order_, *jobs_, columns_[static_cast<std::size_t>(column)],
                      order == Qt::AscendingOrder);
    sort_column_ = by_column ? column : -1;
    sort_order_ = order;
    rebuild_rows();

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(
            index(row_of(before_jobs[static_cast<std::size_t>(i)]), before[i].column()));
    // The two lists match entry by entry. Sorting does not change which jobs are shown, so each
    // job found before still has a row.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace logger
