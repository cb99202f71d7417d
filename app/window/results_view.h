#pragma once

#include <QLabel>
#include <QWidget>

#include "results/summary_figures.h"
#include "window/bar_chart.h"

class QGridLayout;
class QTableView;

namespace logger {

// The results of the jobs shown beside the text panel: their headline figures (each value a label
// named "figure_" + the figure's key, "figure_average", its comparison with the previous period
// under it, "figureComparison_average"), print hours per week or month (periodChart) and per
// recipe (recipeChart), how each recipe's jobs ended (recipeStatusTable); or, where there are
// none, a plain sentence (resultsSentence).
class ResultsView final : public QWidget {
    Q_OBJECT

  public:
    explicit ResultsView(QWidget* parent = nullptr);

    // A run's figures; without jobs, their sentence alone.
    void show_figures(const SummaryFigures& figures);
    // A sentence in place of any figures: before a run, during one, after a failed one.
    void show_sentence(const QString& sentence);
    // A line under the results, such as why the workbook could not be opened; empty hides it.
    void show_note(const QString& note);
    // Asks the desktop to open a file or folder; says so on the note line when it cannot.
    void open_in_desktop(const std::string& path);
    // That line (resultsNote), for the window to place where it stays in view whatever the tab
    // and however far the results are scrolled.
    QLabel& note_label() { return *note_; }
    // The heading above the figures: whose results they are.
    void show_heading(const QString& heading);

    BarChart& period_chart() { return *period_chart_; }
    BarChart& recipe_chart() { return *recipe_chart_; }

  private:
    void clear_figures();

    QLabel* heading_;
    QLabel* sentence_;
    QWidget* figures_;
    QGridLayout* figure_grid_;
    BarChart* period_chart_;
    BarChart* recipe_chart_;
    QLabel* status_title_;
    QTableView* status_table_;
    QLabel* note_;
};

} // namespace logger
