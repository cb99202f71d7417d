#include "window/left_out_view.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "base/text_folding.h"
#include "results/job_filter.h"

namespace logger {

class LeftOutView::Model final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_jobs(std::vector<LeftOutJob> jobs) {
        beginResetModel();
        jobs_ = std::move(jobs);
        searched_.clear();
        for (const LeftOutJob& job : jobs_)
            searched_.push_back(folded_text(job.job_log) + '\n' + folded_text(job.job_name));
        rows_.clear();
        for (std::size_t i = 0; i < jobs_.size(); ++i)
            rows_.push_back(i);
        needle_.clear();
        endResetModel();
    }

    // The jobs whose texts hold the text; the same search again keeps the rows, the selection
    // and the place scrolled to, as a change of period or status leaves the search as it was.
    void search(const std::string& text) {
        const std::string needle = folded_text(text);
        if (needle == needle_)
            return;
        needle_ = needle;
        beginResetModel();
        rows_.clear();
        for (std::size_t i = 0; i < jobs_.size(); ++i)
            if (searched_[i].find(needle) != std::string::npos)
                rows_.push_back(i);
        endResetModel();
    }

    std::size_t all() const { return jobs_.size(); }
    std::size_t shown() const { return rows_.size(); }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const LeftOutJob& job = jobs_[rows_[static_cast<std::size_t>(index.row())]];
        switch (index.column()) {
        case 0:
            return QString::fromStdString(job.job_log);
        case 1:
            return QString::fromStdString(job.job_name);
        default: {
            const std::string_view reason = reason_text(job.reason);
            return QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
        }
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const names[] = {"Job log", "Job name", "Why it was left out"};
        return QString(names[section]);
    }

  private:
    std::vector<LeftOutJob> jobs_;
    std::vector<std::string> searched_;
    std::vector<std::size_t> rows_;
    std::string needle_; // the folded text searched for
};

LeftOutView::LeftOutView(QWidget* parent) : QWidget(parent), model_(new Model(this)) {
    auto* layout = new QVBoxLayout(this);
    line_ = new QLabel(this);
    line_->setObjectName("leftOutLine");
    line_->setWordWrap(true);
    layout->addWidget(line_);
    table_ = new QTableView(this);
    table_->setObjectName("leftOutTable");
    table_->setAccessibleName("Jobs left out by the run");
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(table_, 1);
    show_jobs({});
}

void LeftOutView::show_jobs(std::vector<LeftOutJob> jobs) {
    model_->set_jobs(std::move(jobs));
    search({});
    table_->resizeColumnsToContents();
}

void LeftOutView::search(const std::string& text) {
    model_->search(text);
    const std::size_t all = model_->all();
    QString line = all == 0 ? "The last run left no job out."
                            : QString::fromStdString(
                                  count_text(all) + (all == 1 ? " job log was" : " job logs were") +
                                  " left out by the run: they are in no figure, chart or table.");
    if (all > 0 && model_->shown() < all)
        line += QString::fromStdString(" " + count_text(model_->shown()) + " of them hold \"" +
                                       text + "\".");
    line_->setText(line);
}

std::size_t LeftOutView::shown() const {
    return model_->shown();
}

} // namespace logger
