#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "domain/run_summary.h"

class QLabel;
class QTableView;

namespace logger {

// The job logs that the last run listed but left out, one row each: the job log, its job name
// and why (leftOutTable), those whose name holds the searched text; a line above says how many.
class LeftOutView final : public QWidget {
    Q_OBJECT

  public:
    explicit LeftOutView(QWidget* parent = nullptr);

    void show_jobs(std::vector<LeftOutJob> jobs);
    // Keeps the jobs whose log or job name holds the text, case and accents folded.
    void search(const std::string& text);
    std::size_t shown() const;

  private:
    class Model;
    Model* model_;
    QTableView* table_;
    QLabel* line_;
};

} // namespace logger
