/*
 * Shows one of two states in the same widgets: figures with charts and a table, or a sentence
 * alone. show_figures and show_sentence switch between them, and each refills or empties the
 * figure grid, both charts and the status table before it changes what is visible. The figure
 * labels are made anew for each set of figures, while the charts and the table stay and only take
 * new contents. The heading and the note line are apart from this: changing the state leaves them
 * as they are.
 */
#include "window/results_view.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace logger {

namespace {

// The label belongs to `parent`, which deletes it, unless clear_figures does so first. Its text
// can be selected with the mouse, so that a figure can be copied out.
QLabel* text_label(const QString& name, QWidget* parent, bool wrapped) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(wrapped);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A figure's meaning on one line, so that the figures' rows never wrap and are never cut: a
// long one (a long job name) is shortened in the middle, whole in its tooltip.
void set_meaning(QLabel& label, const QString& meaning) {
    const QFontMetrics metrics = label.fontMetrics();
    // The limit is the width of 64 letters x in the label's own font, so it grows with the font.
    // It is a width in pixels, not a count of characters: a text of more than 64 narrow letters
    // may still fit whole.
    const QString shown =
        metrics.elidedText(meaning, Qt::ElideMiddle, metrics.horizontalAdvance(QString(64, 'x')));
    label.setText(shown);
    // An empty tooltip also removes one set earlier, so only a shortened text has a tooltip. The
    // accessible description gets the whole text in either case, as a screen reader would
    // otherwise read the shortened one.
    label.setToolTip(shown == meaning ? QString() : meaning);
    label.setAccessibleDescription(meaning);
}

// The table's rows and columns from the figures' texts, every cell read-only.
void fill_status_table(QTableView& table, const StatusTable& endings) {
    // Filled apart from the view and handed over whole: a view told of each cell measures the
    // table again each time.
    auto* model = new QStandardItemModel(static_cast<int>(endings.rows.size()),
                                         static_cast<int>(endings.statuses.size()), &table);
    QStringList statuses;
    for (const std::string& status : endings.statuses)
        statuses << QString::fromStdString(status);
    model->setHorizontalHeaderLabels(statuses);
    QStringList recipes;
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto& [recipe, cells] = endings.rows[static_cast<std::size_t>(row)];
        recipes << QString::fromStdString(recipe);
        // Bounded by both the columns and the row's own cells: with three statuses and a row of
        // two cells, the third cell stays empty, and cells beyond the last status are left out.
        for (int col = 0; col < model->columnCount() && col < static_cast<int>(cells.size());
             ++col) {
            auto* item =
                new QStandardItem(QString::fromStdString(cells[static_cast<std::size_t>(col)]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            model->setItem(row, col, item);
        }
    }
    model->setVerticalHeaderLabels(recipes);
    // setModel does not delete the model it replaces, and as a child of the table that model would
    // stay until the table goes, one more for each run. It is deleted only once the view has let
    // go of it; on the first fill it is null, and deleting null does nothing.
    QAbstractItemModel* previous = table.model();
    // Repainting is held back until the new model is in and its columns are sized, so that no
    // state in between is drawn.
    table.setUpdatesEnabled(false);
    table.setModel(model);
    delete previous;
    table.resizeColumnsToContents();
    table.setUpdatesEnabled(true);
    // As tall as its rows: the summary scrolls, the table does not.
    int height = table.horizontalHeader()->sizeHint().height() + 2 * table.frameWidth();
    // Adds each row to the header and the two frame edges: a header of 25, a frame of 1 and three
    // rows of 22 make 25 + 2 + 66 = 93 pixels. The vertical scroll bar is switched off in the
    // constructor, so rows beyond this height would be out of sight.
    for (int row = 0; row < model->rowCount(); ++row)
        height += table.rowHeight(row);
    table.setFixedHeight(height);
}

} // namespace

ResultsView::ResultsView(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Results of the last run");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    heading_ = new QLabel("Results of the last run", this);
    heading_->setObjectName("resultsHeading");
    heading_->setWordWrap(true);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    layout->addWidget(heading_);

    sentence_ = text_label("resultsSentence", this, true);
    layout->addWidget(sentence_);

    figures_ = new QWidget(this);
    figures_->setObjectName("figures");
    figure_grid_ = new QGridLayout(figures_);
    figure_grid_->setContentsMargins(0, 0, 0, 0);
    // The meanings' column takes the spare width, so labels and values stay close together at the
    // left.
    figure_grid_->setColumnStretch(2, 1);
    layout->addWidget(figures_);

    period_chart_ = new BarChart(this);
    period_chart_->setObjectName("periodChart");
    layout->addWidget(period_chart_, 1);
    recipe_chart_ = new BarChart(this);
    recipe_chart_->setObjectName("recipeChart");
    recipe_chart_->set_direction(BarChart::Direction::rows);
    layout->addWidget(recipe_chart_, 1);
    status_title_ = new QLabel("How jobs ended, per recipe", this);
    status_title_->setObjectName("recipeStatusTitle");
    status_title_->setFont(bold);
    layout->addWidget(status_title_);
    status_table_ = new QTableView(this);
    status_table_->setObjectName("recipeStatusTable");
    status_table_->setAccessibleName("How jobs ended, per recipe");
    status_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one line, measured once rather than at each change.
    status_table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line of text and 6 pixels more: a font 16 high gives rows of 22. fill_status_table adds
    // up these heights for the table's own.
    status_table_->verticalHeader()->setDefaultSectionSize(status_table_->fontMetrics().height() +
                                                           6);
    status_table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(status_table_);
    // Without charts the sentence and figures stay at the top.
    layout->addStretch(0);

    note_ = text_label("resultsNote", this, true);
    layout->addWidget(note_);
    note_->hide();

    // Last, since show_sentence uses nearly all the widgets made above, and their pointers have no
    // value before that.
    show_sentence("The results of a run show here: its print time, average, estimate accuracy "
                  "and longest job, and its print hours per week and per recipe.");
}

void ResultsView::clear_figures() {
    // takeAt hands over the layout item, which does not own its label, so both are deleted. They
    // go at once rather than through deleteLater, so that new labels of the same object names
    // never stand beside old ones.
    while (QLayoutItem* item = figure_grid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void ResultsView::show_figures(const SummaryFigures& figures) {
    if (!figures.has_jobs) {
        show_sentence(QString::fromStdString(figures.sentence));
        return;
    }
    clear_figures();
    // Counts grid rows, not figures: a figure with a comparison takes two. If the first has one,
    // it fills rows 0 and 1, and the second figure starts at row 2.
    int row = 0;
    for (const Figure& figure : figures.figures) {
        const QString key = QString::fromStdString(figure.key);
        const QString label_text = QString::fromStdString(figure.label);
        auto* label = new QLabel(label_text, figures_);
        label->setObjectName("figureLabel_" + key);
        auto* value = text_label("figure_" + key, figures_, false);
        value->setText(QString::fromStdString(figure.value));
        value->setAccessibleName(label_text);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        auto* meaning = text_label("figureMeaning_" + key, figures_, false);
        set_meaning(*meaning, QString::fromStdString(figure.meaning));
        meaning->setAccessibleName(label_text + ", meaning");
        meaning->setForegroundRole(QPalette::PlaceholderText);
        figure_grid_->addWidget(label, row, 0, Qt::AlignTop);
        figure_grid_->addWidget(value, row, 1, Qt::AlignTop);
        figure_grid_->addWidget(meaning, row++, 2, Qt::AlignTop);
        if (figure.comparison.empty())
            continue;
        auto* comparison = text_label("figureComparison_" + key, figures_, false);
        set_meaning(*comparison, QString::fromStdString(figure.comparison));
        comparison->setAccessibleName(label_text + ", against the previous period");
        QFont italic = comparison->font();
        italic.setItalic(true);
        comparison->setFont(italic);
        figure_grid_->addWidget(comparison, row++, 2, Qt::AlignTop);
    }
    period_chart_->show_chart(figures.hours_by_period);
    recipe_chart_->show_chart(figures.hours_by_recipe);
    fill_status_table(*status_table_, figures.endings);
    // The reverse of the end of show_sentence: a widget added to one state needs its line in both,
    // or it stays visible in the other.
    sentence_->hide();
    figures_->show();
    period_chart_->show();
    recipe_chart_->show();
    status_title_->show();
    status_table_->show();
}

void ResultsView::show_sentence(const QString& sentence) {
    clear_figures();
    // Emptied as well as hidden, so that period_chart() and recipe_chart() give callers no chart
    // of an earlier run.
    period_chart_->show_chart({});
    recipe_chart_->show_chart({});
    fill_status_table(*status_table_, {});
    sentence_->setText(sentence);
    sentence_->show();
    figures_->hide();
    period_chart_->hide();
    recipe_chart_->hide();
    status_title_->hide();
    status_table_->hide();
}

void ResultsView::show_heading(const QString& heading) {
    heading_->setText(heading);
}

void ResultsView::open_in_desktop(const std::string& path) {
    // A relative path is resolved against the program's working directory, as the desktop needs a
    // full path in the file URL.
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
    // Success passes an empty note, which also hides the message of an earlier failure.
    show_note(opened ? QString() : "The desktop could not open " + absolute + ".");
}

void ResultsView::show_note(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

} // namespace logger
