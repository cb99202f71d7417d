#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "domain/job_record.h"

namespace logger {

// The jobs of a run as a table: a row for each job shown, a column for each of job_columns. The
// records are shared, never copied: the model keeps the order of all of them by the sorted
// column and which of them are shown, so that showing other jobs (a filter's result) costs one
// pass over the records and no sorting.
class JobTableModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit JobTableModel(QObject* parent = nullptr);

    // A run's jobs, all of them shown in record order, unsorted; nullptr for none.
    void set_jobs(std::shared_ptr<const RecordList> jobs);
    // The jobs to show, as indexes into the records; the rows keep the current sort. Indexes
    // past the records are ignored, repeated ones count once.
    void show_jobs(const std::vector<std::size_t>& jobs);

    // The record index of a row, and the row of a record index (-1 when not shown).
    std::size_t job_at(int row) const;
    int row_of(std::size_t job) const;
    const std::vector<std::string>& columns() const { return columns_; }
    // How many jobs are shown.
    std::size_t shown() const { return rows_.size(); }
    // The shared records, or nullptr before any.
    const RecordList* jobs() const { return jobs_.get(); }
    // The column sorted by (-1 for record order) and its direction.
    int sort_column() const { return sort_column_; }
    Qt::SortOrder sort_order() const { return sort_order_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts every record, shown or not, stably from record order, empty cells last either way;
    // a column outside the table restores record order. Selections and other persistent indexes
    // follow their jobs.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    // The rows from the order and the mask, and each record's row.
    void rebuild_rows();

    std::shared_ptr<const RecordList> jobs_;
    std::vector<std::string> columns_;
    std::vector<std::size_t> order_; // every record index, in the sort order
    std::vector<bool> shown_mask_;   // by record index
    std::vector<std::size_t> rows_;  // record index by row: order_ filtered by shown_mask_
    std::vector<int> row_of_;        // row by record index, -1 when not shown
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

} // namespace logger
