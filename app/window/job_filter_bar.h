#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "results/job_filter.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace logger {

// The choices above the jobs and their figures: a period (periodChoice, a preset or a custom
// range in periodFrom and periodTo, each with a calendar), a finish status (statusChoice) and a
// recipe (recipeChoice), each entry with its number of jobs, a search (searchField), "Show all"
// (showAllButton), and the line that says how many jobs are shown (shownJobsLine). Every change
// the operator makes is told by changed(); what the bar is set to from outside is not.
class JobFilterBar final : public QWidget {
    Q_OBJECT

  public:
    explicit JobFilterBar(QWidget* parent = nullptr);

    // What gives the local calendar time that places the presets: the PC's clock, unless set.
    void set_clock(std::function<Seconds()> now);

    JobFilter filter() const;

    // The entries of the status and recipe lists, with their counts; the chosen ones stay.
    void set_choices(const JobIndex::Choices& choices);
    // The days that the date fields show while a preset other than a custom range is chosen
    // (All: the jobs' first to last start).
    void set_all_days(std::optional<Period> days);
    void show_count(const QString& line);

    // Choices made elsewhere (a bar of a chart), shown here as if chosen here.
    void choose_recipe(std::optional<RecipeChoice> recipe);
    void choose_period(PeriodPreset preset, std::optional<Period> days);
    // Back to every job.
    void show_all();
    // Puts the cursor in the search field, its text selected (Ctrl+F).
    void focus_search();

  signals:
    void changed();

  private:
    void preset_chosen();
    void days_edited();
    void show_days(const Period& days);
    void update_dates();

    std::function<Seconds()> now_;
    std::optional<Period> all_days_;
    QComboBox* period_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* status_;
    QComboBox* recipe_;
    QLineEdit* search_;
    QPushButton* show_all_;
    QLabel* count_;
    bool quiet_ = false; // set while the bar changes its own fields
};

} // namespace logger
