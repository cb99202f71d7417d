/*
 * Turns the bar's widgets into a JobFilter and keeps them in step with each other and with the
 * jobs there are to choose from. An edit by the operator ends in the changed signal, after which
 * filter() gives the new choice; the methods that set the widgets from code do so without that
 * signal. The silence hangs on quiet_, a plain flag and not a count: a method that clears it ends
 * the quiet for its caller too. The status and recipe entries carry their filter value as item
 * data, and an entry without data means no restriction.
 */
#include "window/job_filter_bar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "results/workbook_summary.h"
#include "startup/time_zone.h"

namespace logger {
namespace {

// A day field that reads a date typed in full, "2025-03-01": Qt's own moves on to the next part
// once a part is complete, and then takes the typed "-" as a move past the part it is in, so
// that the month's digits would land in the day.
class DayEdit final : public QDateEdit {
  public:
    using QDateEdit::QDateEdit;

  protected:
    // Typing 2025-03-01, the fourth digit completes the year and Qt moves to the month, so
    // moved_on_ is set and the "-" that follows is swallowed; the same happens after 03. A "-"
    // with no such move before it goes to Qt as usual.
    void keyPressEvent(QKeyEvent* event) override {
        const bool separator = event->text() == "-";
        if (separator && moved_on_) {
            moved_on_ = false;
            event->accept();
            return;
        }
        const int section = currentSectionIndex();
        QDateEdit::keyPressEvent(event);
        // Only a digit that changed the section sets the mark; an arrow key that changes it clears
        // the mark, so that a "-" after it is left to Qt.
        moved_on_ = !separator && !event->text().isEmpty() && event->text().at(0).isDigit() &&
                    currentSectionIndex() != section;
    }
    // A mark left from before the focus went elsewhere must not swallow a "-" typed on return.
    void focusInEvent(QFocusEvent* event) override {
        moved_on_ = false;
        QDateEdit::focusInEvent(event);
    }

  private:
    bool moved_on_ = false; // the last digit completed a part and moved on to the next
};

// Drops the time of day, so any second of a day gives that day; show_days relies on this for a
// period's last second.
QDate date_of(Seconds time) {
    const CivilTime at = civil_time(time);
    return QDate(at.year, at.month, at.day);
}

Seconds day_of(const QDate& date) {
    return calendar_seconds(date.year(), date.month(), date.day(), 0, 0, 0).value_or(0);
}

// "Finished (12)"
QString entry(const QString& name, std::size_t jobs) {
    return QString("%1 (%2)").arg(name, QString::fromStdString(count_text(jobs)));
}

// "Fine pitch (12)", "Without a recipe (no pcbjc file) (3)"
QString recipe_entry(const RecipeChoice& recipe, std::size_t jobs) {
    return entry(QString::fromStdString(recipe_group({recipe.recipe, recipe.named, {}})), jobs);
}

// Name and flag travel together, so findData matches an entry only where both are equal. recipe_of
// reads them back by position: a change of order here needs the same change there.
QVariant recipe_data(const RecipeChoice& recipe) {
    return QVariantList{QString::fromStdString(recipe.recipe), recipe.named};
}

std::optional<RecipeChoice> recipe_of(const QVariant& data) {
    if (!data.isValid())
        return std::nullopt;
    const QVariantList parts = data.toList();
    return RecipeChoice{parts.at(0).toString().toStdString(), parts.at(1).toBool()};
}

// A label whose mnemonic moves the focus to its field.
QLabel* label_for(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    return label;
}

// Selects the entry whose data is `data`, the first (every job) where none is.
void select_data(QComboBox& list, const QVariant& data) {
    // findData gives -1 for a value no longer in the list, which the next line turns into the
    // first entry.
    const int at = data.isValid() ? list.findData(data) : 0;
    list.setCurrentIndex(at < 0 ? 0 : at);
}

} // namespace

JobFilterBar::JobFilterBar(QWidget* parent) : QWidget(parent), now_(local_calendar_now) {
    setObjectName("jobFilterBar");
    setAccessibleName("Jobs shown");

    period_ = new QComboBox(this);
    period_->setObjectName("periodChoice");
    period_->setAccessibleName("Period");
    for (const PeriodPreset preset : period_presets())
        period_->addItem(QString::fromUtf8(preset_label(preset).data(),
                                           static_cast<qsizetype>(preset_label(preset).size())),
                         static_cast<int>(preset));
    from_ = new DayEdit(this);
    from_->setObjectName("periodFrom");
    from_->setAccessibleName("First day of the period");
    to_ = new DayEdit(this);
    to_->setObjectName("periodTo");
    to_->setAccessibleName("Last day of the period");
    for (QDateEdit* day : {from_, to_}) {
        day->setCalendarPopup(true);
        // The form the command line takes, whatever the PC's language.
        day->setDisplayFormat("yyyy-MM-dd");
        // A day typed counts once whole (Enter, Tab), not at each digit: "2025" on the way to
        // "2025-03-31" is no last day to move the first one back to.
        day->setKeyboardTracking(false);
        // Wide enough for the widest digits of the PC's font, beside the calendar's button.
        const QFontMetrics metrics = day->fontMetrics();
        day->setMinimumWidth(metrics.horizontalAdvance("8888-88-88") + 3 * metrics.height());
    }

    status_ = new QComboBox(this);
    status_->setObjectName("statusChoice");
    status_->setAccessibleName("Finish status");
    recipe_ = new QComboBox(this);
    recipe_->setObjectName("recipeChoice");
    recipe_->setAccessibleName("Recipe");
    // The lists' widths follow the lengths set below and not their entries, so a long recipe name
    // cannot widen the bar.
    for (QComboBox* list : {status_, recipe_})
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    status_->setMinimumContentsLength(12);
    recipe_->setMinimumContentsLength(16);

    search_ = new QLineEdit(this);
    search_->setObjectName("searchField");
    search_->setAccessibleName("Search job names and recipes");
    search_->setPlaceholderText("Job name or recipe (Ctrl+F)");
    search_->setClearButtonEnabled(true);

    show_all_ = new QPushButton("Show &all", this);
    show_all_->setObjectName("showAllButton");
    show_all_->setAccessibleName("Show all jobs");
    show_all_->setAutoDefault(false);

    count_ = new QLabel(this);
    count_->setObjectName("shownJobsLine");
    count_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* when = new QHBoxLayout;
    when->addWidget(label_for("&Period:", period_, this));
    when->addWidget(period_);
    when->addWidget(label_for("&from", from_, this));
    when->addWidget(from_);
    when->addWidget(label_for("to", to_, this));
    when->addWidget(to_);
    when->addStretch(1);
    when->addWidget(count_);
    layout->addLayout(when);
    auto* which = new QHBoxLayout;
    which->addWidget(label_for("S&tatus:", status_, this));
    which->addWidget(status_, 1);
    which->addWidget(label_for("&Recipe:", recipe_, this));
    which->addWidget(recipe_, 2);
    which->addWidget(label_for("&Search:", search_, this));
    which->addWidget(search_, 2);
    which->addWidget(show_all_);
    layout->addLayout(which);

    connect(period_, &QComboBox::currentIndexChanged, this, &JobFilterBar::preset_chosen);
    connect(from_, &QDateEdit::dateChanged, this, &JobFilterBar::days_edited);
    connect(to_, &QDateEdit::dateChanged, this, &JobFilterBar::days_edited);
    for (QComboBox* list : {status_, recipe_})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!quiet_)
                emit changed();
        });
    // Not while the bar clears the field itself: Show all would otherwise show every job twice.
    connect(search_, &QLineEdit::textChanged, this, [this] {
        if (!quiet_)
            emit changed();
    });
    connect(show_all_, &QPushButton::clicked, this, [this] {
        show_all();
        emit changed();
    });
    // Both lists start with their "Any" entry alone, so that filter() has a current entry to read
    // before the first jobs arrive.
    set_choices({});
    update_dates();
}

void JobFilterBar::set_clock(std::function<Seconds()> now) {
    now_ = std::move(now);
    update_dates();
}

JobFilter JobFilterBar::filter() const {
    JobFilter filter;
    filter.preset = static_cast<PeriodPreset>(period_->currentData().toInt());
    // A custom period comes from the two day fields; any other is worked out from the clock at
    // each call, so it moves on with the date even if the fields were filled earlier.
    filter.period = filter.preset == PeriodPreset::custom
                        ? day_range(day_of(from_->date()), day_of(to_->date()))
                        : preset_period(filter.preset, now_());
    if (const QVariant status = status_->currentData(); status.isValid())
        filter.status = status.toString().toStdString();
    filter.recipe = recipe_of(recipe_->currentData());
    filter.search = search_->text().toStdString();
    return filter;
}

// Refills both lists and keeps the operator's selection where its value still exists. Where it is
// gone the list falls back to its first entry, and no changed signal tells of it.
void JobFilterBar::set_choices(const JobIndex::Choices& choices) {
    quiet_ = true;
    // Read before clear(), which drops the selection along with the entries.
    const QVariant status = status_->currentData();
    const QVariant recipe = recipe_->currentData();
    std::size_t all = 0;
    status_->clear();
    for (const auto& [name, jobs] : choices.statuses)
        all += jobs;
    // The total is the sum of the entries' counts: statuses with 12 and 3 jobs give "Any status
    // (15)".
    status_->addItem(entry("Any status", all));
    // The label is the group's text, but the data is the name as it came, which is what filter()
    // hands on.
    for (const auto& [name, jobs] : choices.statuses)
        status_->addItem(entry(QString::fromStdString(status_group(name)), jobs),
                         QString::fromStdString(name));
    select_data(*status_, status);

    all = 0;
    recipe_->clear();
    for (const auto& [choice, jobs] : choices.recipes)
        all += jobs;
    recipe_->addItem(entry("Any recipe", all));
    for (const auto& [choice, jobs] : choices.recipes)
        recipe_->addItem(recipe_entry(choice, jobs), recipe_data(choice));
    select_data(*recipe_, recipe);
    quiet_ = false;
}

// The span is kept even while another preset is chosen, and shows in the day fields once the
// period is set to all.
void JobFilterBar::set_all_days(std::optional<Period> days) {
    all_days_ = days;
    update_dates();
}

void JobFilterBar::show_count(const QString& line) {
    count_->setText(line);
}

void JobFilterBar::choose_recipe(std::optional<RecipeChoice> recipe) {
    quiet_ = true;
    // A recipe that has no entry is added with a count of 0, as select_data would otherwise fall
    // back to every recipe. The entry lasts until set_choices next rebuilds the list.
    if (recipe && recipe_->findData(recipe_data(*recipe)) < 0)
        recipe_->addItem(recipe_entry(*recipe, 0), recipe_data(*recipe));
    select_data(*recipe_, recipe ? recipe_data(*recipe) : QVariant());
    quiet_ = false;
}

// Custom without days keeps the days already in the fields. For the other presets `days` is
// ignored and update_dates fills the fields.
void JobFilterBar::choose_period(PeriodPreset preset, std::optional<Period> days) {
    quiet_ = true;
    period_->setCurrentIndex(period_->findData(static_cast<int>(preset)));
    if (preset == PeriodPreset::custom && days)
        show_days(*days);
    quiet_ = false;
    update_dates();
}

// Sends no changed signal itself: the button's handler emits it once after the call, and another
// caller has to refresh what it shows.
void JobFilterBar::show_all() {
    quiet_ = true;
    period_->setCurrentIndex(0);
    status_->setCurrentIndex(0);
    recipe_->setCurrentIndex(0);
    search_->clear();
    quiet_ = false;
    update_dates();
}

void JobFilterBar::focus_search() {
    search_->setFocus(Qt::ShortcutFocusReason);
    // The old text is selected, so that typing replaces it.
    search_->selectAll();
}

void JobFilterBar::preset_chosen() {
    if (quiet_)
        return;
    // Choosing custom leaves the fields alone, so the preset chosen before supplies the days to
    // start editing from.
    update_dates();
    emit changed();
}

void JobFilterBar::days_edited() {
    if (quiet_)
        return;
    // Both setDate and setCurrentIndex below would come back into this class through their
    // signals. With 2025-03-01 to 2025-03-31 shown, a first day of 2025-04-10 moves the last day
    // to 2025-04-10 too, and changed still goes out once.
    quiet_ = true;
    // A first day after the last moves the other along, so that the range is never empty.
    if (sender() == from_ && from_->date() > to_->date())
        to_->setDate(from_->date());
    if (sender() == to_ && to_->date() < from_->date())
        from_->setDate(to_->date());
    // A day edited by hand no longer matches the preset's range, and filter() reads the fields
    // only under custom.
    period_->setCurrentIndex(period_->findData(static_cast<int>(PeriodPreset::custom)));
    quiet_ = false;
    emit changed();
}

// Blocks the fields' signals itself, as some callers are not quiet: days_edited would take the new
// dates for an edit and switch the period to custom.
void JobFilterBar::show_days(const Period& days) {
    const QSignalBlocker from_blocked(from_);
    const QSignalBlocker to_blocked(to_);
    from_->setDate(date_of(days.from));
    // The end is exclusive: a period that ends at midnight on 2025-04-01 shows 2025-03-31 as its
    // last day.
    to_->setDate(date_of(days.to - 1));
}

void JobFilterBar::update_dates() {
    const auto preset = static_cast<PeriodPreset>(period_->currentData().toInt());
    // The operator's own days must survive a new clock or new jobs.
    if (preset == PeriodPreset::custom)
        return;
    const auto days = preset == PeriodPreset::all ? all_days_ : preset_period(preset, now_());
    // Where there is no span to show, as for all jobs while none are known, both fields show
    // today.
    show_days(days.value_or(*day_range(now_(), now_())));
}

} // namespace logger
