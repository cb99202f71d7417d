#pragma once

#include <QTableView>
#include <QWidget>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "domain/job_record.h"
#include "window/job_table_model.h"

class QAction;
class QMenu;

namespace logger {

// The Jobs view: the kept jobs of the last run in a table (jobTable), a row each, sorted by a
// click on a column's header. The header's context menu (columnMenu) shows and hides columns,
// an action for each ("column_" + its name); Ctrl+C copies the selected rows as tab-separated
// text for a spreadsheet; Enter or a double-click on a row asks for that job (job_activated).
class JobsView final : public QWidget {
    Q_OBJECT

  public:
    explicit JobsView(QWidget* parent = nullptr);

    // A run's jobs, all shown, unsorted. The columns chosen so far stay chosen, by name.
    void set_jobs(std::shared_ptr<const RecordList> jobs);
    // The jobs to show, as indexes into the records (a filter's result); the sort stays, and
    // the jobs selected stay selected where they are still shown.
    void show_jobs(const std::vector<std::size_t>& jobs);

    // The selected rows in the order shown, under a header line: the visible columns in their
    // order on screen, separated by tabs, each line ending in "\n"; empty without a selection.
    QString selected_rows_text() const;

    JobTableModel& model() { return *model_; }
    QTableView& table() { return *table_; }

  signals:
    // A job to open: an index into the records.
    void job_activated(std::size_t job);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void copy_selected_rows();
    // The column menu's actions for the model's columns, and the sections shown to match.
    void rebuild_columns(const std::vector<std::string>& visual_before);
    void set_column_shown(int column, bool shown);
    // Keeps the last shown column from being hidden: the header would go, and its menu with it.
    void guard_last_column();
    void fit_columns();
    // No wider than widest_column average characters: a long name is elided, not the table.
    void cap_width(int column);

    QTableView* table_;
    JobTableModel* model_;
    QMenu* column_menu_;
    QAction* copy_action_;
    std::map<std::string, bool> chosen_; // the columns shown or hidden by choice, by name
};

} // namespace logger
