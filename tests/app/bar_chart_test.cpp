// The window's bar chart, tested by what it draws: rendered to an image, its bars found by their
// colour and measured, so that a wrong height, a missing bar or a bar where none belongs shows
// whatever the layout's details.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "widget_tests_main.h"
#include "window/bar_chart.h"

namespace logger {
namespace {

BarChartData hours(const std::vector<double>& values, std::vector<bool> muted = {}) {
    BarChartData chart{"Print hours per week", {}};
    for (std::size_t i = 0; i < values.size(); ++i)
        chart.bars.push_back({"W" + std::to_string(i + 1),
                              "week " + std::to_string(i + 1) + ": " + std::to_string(values[i]),
                              values[i], i < muted.size() && muted[i]});
    return chart;
}

// One bar as drawn: where it is along the chart's category axis and how long it is.
struct DrawnBar {
    int centre = 0; // along the category axis
    int length = 0; // along the value axis, in pixels
    QColor colour;
};

bool is_bar(QRgb pixel) {
    for (const QColor& colour : {BarChart::bar_colour, BarChart::muted_colour,
                                 BarChart::hovered_colour, BarChart::selected_colour})
        if (pixel == colour.rgb())
            return true;
    return false;
}

// The bars in an image, in order along the category axis: columns (or rows, for a chart of
// rows) that hold a bar's colour, each run of them one bar, measured at its middle.
std::vector<DrawnBar> drawn_bars(const QImage& image, BarChart::Direction direction) {
    const bool columns = direction == BarChart::Direction::columns;
    const int across = columns ? image.width() : image.height();
    const int along = columns ? image.height() : image.width();
    const auto pixel = [&](int a, int b) {
        return columns ? image.pixel(a, b) : image.pixel(b, a);
    };
    const auto length_at = [&](int a) {
        int length = 0;
        for (int b = 0; b < along; ++b)
            length += is_bar(pixel(a, b)) ? 1 : 0;
        return length;
    };
    std::vector<DrawnBar> bars;
    int start = -1;
    for (int a = 0; a <= across; ++a) {
        const bool inside = a < across && length_at(a) > 0;
        if (inside && start < 0)
            start = a;
        if (!inside && start >= 0) {
            const int middle = (start + a - 1) / 2;
            QColor colour;
            for (int b = 0; b < along; ++b)
                if (is_bar(pixel(middle, b)))
                    colour = QColor(pixel(middle, b));
            bars.push_back({middle, length_at(middle), colour});
            start = -1;
        }
    }
    return bars;
}

QImage rendered(BarChart& chart) {
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    chart.render(&image);
    return image;
}

// The bars' labels as the chart shows them, against the same chart with its labels left blank:
// everything else lies where it did, so the pixels where the two differ are the labels' ink.
std::vector<std::pair<int, int>> drawn_labels(BarChart& chart, const BarChartData& data) {
    BarChartData blank = data;
    for (ChartBar& bar : blank.bars)
        bar.label.clear();
    chart.show_chart(blank);
    const QImage bare = rendered(chart);
    chart.show_chart(data);
    const QImage labelled = rendered(chart);
    // Runs of columns with ink, first and last column of each, left to right; a label's glyphs
    // stand closer than a fifth of a line, its neighbours further apart.
    const auto within = static_cast<int>(QFontMetricsF(chart.font()).height() / 5);
    std::vector<std::pair<int, int>> labels;
    for (int x = 0; x < labelled.width(); ++x) {
        bool inked = false;
        for (int y = 0; y < labelled.height() && !inked; ++y)
            inked = labelled.pixel(x, y) != bare.pixel(x, y);
        if (!inked)
            continue;
        if (!labels.empty() && x - labels.back().second <= within + 1)
            labels.back().second = x;
        else
            labels.push_back({x, x});
    }
    return labels;
}

class BarChartTest : public ::testing::Test {
  protected:
    BarChartTest() { chart_.resize(420, 240); }
    BarChart chart_;
};

TEST_F(BarChartTest, ColumnsRiseWithTheirValuesAndAnEmptyWeekHasNone) {
    chart_.show_chart(hours({2, 0, 4, 1}));
    const auto bars = drawn_bars(rendered(chart_), BarChart::Direction::columns);
    ASSERT_EQ(bars.size(), 3u);
    // The tallest bar for the largest value, the others in proportion to it.
    EXPECT_GT(bars[1].length, 100);
    EXPECT_NEAR(bars[0].length * 2, bars[1].length, 2);
    EXPECT_NEAR(bars[2].length * 4, bars[1].length, 4);
    // The empty week keeps its place: the first bar stands two bands from the second, which
    // stands one from the third.
    EXPECT_NEAR(bars[1].centre - bars[0].centre, 2 * (bars[2].centre - bars[1].centre), 2);
    for (const DrawnBar& bar : bars)
        EXPECT_EQ(bar.colour, BarChart::bar_colour);
}

TEST_F(BarChartTest, RowsRunWithTheirValuesAndMutedBarsStandApart) {
    chart_.set_direction(BarChart::Direction::rows);
    chart_.show_chart(hours({3, 1.5}, {false, true}));
    const auto bars = drawn_bars(rendered(chart_), BarChart::Direction::rows);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_LT(bars[0].centre, bars[1].centre);
    EXPECT_NEAR(bars[1].length * 2, bars[0].length, 2);
    EXPECT_EQ(bars[0].colour, BarChart::bar_colour);
    EXPECT_EQ(bars[1].colour, BarChart::muted_colour);
}

TEST_F(BarChartTest, DrawsNoBarForValuesOfZeroOrWithoutBars) {
    for (const auto& values : {std::vector<double>{0, 0, 0}, std::vector<double>{}}) {
        chart_.show_chart(hours(values));
        EXPECT_TRUE(drawn_bars(rendered(chart_), BarChart::Direction::columns).empty())
            << values.size();
    }
}

// A year of weeks in a narrow chart: the labels drawn under the plot never run into one another,
// and the latest week's is among them.
TEST_F(BarChartTest, ThinsItsLabelsSoThatNoneOverlap) {
    chart_.resize(300, 200);
    BarChartData chart{"Print hours per week", {}};
    for (int week = 1; week <= 53; ++week)
        chart.bars.push_back({std::to_string(week) + " May", "", 1.0 + week % 3, false});
    chart_.show_chart(chart);
    const QImage image = rendered(chart_);
    const auto bars = drawn_bars(image, BarChart::Direction::columns);
    ASSERT_EQ(bars.size(), 53u);

    // The label strip: below the lowest bar pixel. Runs of columns with dark text pixels, split
    // where a few blank columns part them, are the labels as drawn.
    int strip_top = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (is_bar(image.pixel(x, y)))
                strip_top = y + 2;
    const auto inked = [&](int x) {
        for (int y = strip_top; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        return false;
    };
    std::vector<std::pair<int, int>> labels; // first and last column
    for (int x = 0; x < image.width(); ++x) {
        if (!inked(x))
            continue;
        if (!labels.empty() && x - labels.back().second <= 4)
            labels.back().second = x;
        else
            labels.push_back({x, x});
    }
    const int widest = chart_.fontMetrics().horizontalAdvance("53 May");
    ASSERT_GE(labels.size(), 2u);
    EXPECT_LT(labels.size(), 53u);
    for (const auto& [first, last] : labels)
        EXPECT_LE(last - first, widest + 1) << "labels run together at " << first;
    EXPECT_NEAR((labels.back().first + labels.back().second) / 2, bars.back().centre,
                widest / 2 + 1);
}

// The latest week's label is drawn whatever the number of weeks and the chart's width: under
// its bar, or, where it would run off the chart, ending at the chart's edge.
TEST_F(BarChartTest, AlwaysLabelsTheLatestBar) {
    const double line = QFontMetricsF(chart_.font()).height();
    for (const int count : {1, 2, 7, 20, 53, 100})
        for (const int width : {240, 333, 420, 641}) {
            chart_.resize(width, 200);
            // The latest bar the tallest, to find it where narrow bars touch.
            std::vector<double> values(static_cast<std::size_t>(count), 1.0);
            values.back() = 2;
            const auto labels = drawn_labels(chart_, hours(values));
            const QImage image = rendered(chart_);
            std::vector<int> lengths(static_cast<std::size_t>(width));
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < image.height(); ++y)
                    lengths[static_cast<std::size_t>(x)] += is_bar(image.pixel(x, y)) ? 1 : 0;
            const int tallest = *std::max_element(lengths.begin(), lengths.end());
            int first_column = width;
            int last_column = -1;
            for (int x = 0; x < width; ++x)
                if (lengths[static_cast<std::size_t>(x)] * 4 > tallest * 3) {
                    first_column = std::min(first_column, x);
                    last_column = x;
                }
            const double centre = (first_column + last_column) / 2.0;

            ASSERT_FALSE(labels.empty()) << count << " bars, " << width << " wide";
            const auto [first, last] = labels.back();
            const bool under = std::abs((first + last) / 2.0 - centre) <= 2;
            const bool at_edge = first <= centre && width - 1 - last <= line / 4;
            EXPECT_TRUE(under || at_edge)
                << count << " bars, " << width << " wide: the latest bar stands at " << centre
                << ", the rightmost label spans " << first << " to " << last;
        }
}

// However the weeks crowd, the labels drawn keep apart by a third of a line: neither touching
// one another in the middle of the chart nor where the latest is pushed in from its edge. Nor
// are they thinned further than that needs: every k-th bar is labelled, k bands the least that
// hold the widest label and the gap.
TEST_F(BarChartTest, KeepsItsLabelsApartAndNoFurther) {
    const QFontMetricsF metrics(chart_.font());
    const double gap = std::round(metrics.height() / 3);
    // Between one label's ink and the next's lie the gap and the glyphs' own margins: the
    // digit that ends the one, the W that starts the other.
    double digit_margin = std::numeric_limits<double>::infinity();
    for (const QChar digit : QStringLiteral("0123456789"))
        digit_margin = std::min(digit_margin, metrics.rightBearing(digit));
    const double margins = digit_margin + metrics.leftBearing(QLatin1Char('W'));
    for (const int count : {20, 53, 90, 100})
        for (const int width :
             {240, 257, 271, 289, 300, 317, 333, 351, 377, 399, 420, 457, 500, 641}) {
            chart_.resize(width, 200);
            // Weeks numbered to three digits: every label as wide as the widest, and wide
            // enough that the latest is pushed in from the chart's edge.
            BarChartData chart = hours(std::vector<double>(static_cast<std::size_t>(count), 1));
            for (std::size_t i = 0; i < chart.bars.size(); ++i) {
                const std::string number = std::to_string(i + 1);
                chart.bars[i].label = "W" + std::string(3 - number.size(), '0') + number;
            }
            double widest = 0;
            for (const ChartBar& bar : chart.bars)
                widest =
                    std::max(widest, metrics.horizontalAdvance(QString::fromStdString(bar.label)));
            const auto labels = drawn_labels(chart_, chart);
            ASSERT_GE(labels.size(), 2u) << count << " bars, " << width << " wide";
            // A band at most this wide: the bars, standing in all but the ends of theirs.
            const QImage image = rendered(chart_);
            int bars_first = width;
            int bars_last = -1;
            for (int x = 0; x < width; ++x)
                for (int y = 0; y < image.height(); ++y)
                    if (is_bar(image.pixel(x, y))) {
                        bars_first = std::min(bars_first, x);
                        bars_last = x;
                    }
            const double band = (bars_last - bars_first + 1.0) / (count - 1);
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const auto [first, last] = labels[i];
                EXPECT_LE(last - first, widest + 1)
                    << count << " bars, " << width << " wide: labels run together at " << first;
                if (i == 0)
                    continue;
                // A pixel either side for the glyphs' edges.
                const int blank = first - labels[i - 1].second - 1;
                EXPECT_GE(blank + 2, gap + margins)
                    << count << " bars, " << width << " wide: " << blank
                    << " blank columns before the label at " << first;
                // The latest label may stand closer to its neighbour, pushed in from the edge,
                // and the one before it further, left out for being too close.
                if (i + 1 == labels.size())
                    continue;
                const double apart =
                    (first + last - labels[i - 1].first - labels[i - 1].second) / 2.0;
                EXPECT_LE(apart, widest + gap + band + 3)
                    << count << " bars, " << width << " wide: labels " << apart << " apart, a band "
                    << band << " wide, at " << first;
            }
        }
}

// The value axis's ticks run from the bars' foot to the first round value at or above the
// largest, all of them within the plot: none above it, up into the title.
TEST_F(BarChartTest, TicksReachTheLargestValueWithinThePlot) {
    for (const int height : {170, 240})
        for (const double largest : {0.4, 1.0, 7.0, 9.9, 10.0, 37.0, 100.0, 1234.0}) {
            chart_.resize(520, height);
            // Drawn untitled, and then titled: the title takes its place whatever its text, so
            // the rows where the two differ hold its ink.
            BarChartData chart = hours({largest / 2, largest, largest / 4});
            const std::string title = chart.title;
            chart.title.clear();
            chart_.show_chart(chart);
            const QImage image = rendered(chart_);
            chart.title = title;
            chart_.show_chart(chart);
            const QImage titled = rendered(chart_);
            int title_bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != titled.pixel(x, y))
                        title_bottom = y;
            ASSERT_GE(title_bottom, 0) << largest;

            const auto bars = drawn_bars(image, BarChart::Direction::columns);
            ASSERT_EQ(bars.size(), 3u) << largest;
            int tallest_top = 0;
            while (!is_bar(image.pixel(bars[1].centre, tallest_top)))
                ++tallest_top;
            // Between the last two bars nothing is drawn on the background but the grid lines
            // across the plot, one for each tick, the lowest the axis the bars stand on.
            const QRgb background = image.pixel(0, 0);
            const int between = (bars[1].centre + bars[2].centre) / 2;
            std::vector<int> ticks;
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(between, y) != background)
                    ticks.push_back(y);
            ASSERT_GE(ticks.size(), 2u) << largest;

            EXPECT_GT(ticks.front(), title_bottom)
                << largest << " hours, " << height << " high: the top tick at " << ticks.front()
                << ", above the plot, the title reaching down to " << title_bottom;
            EXPECT_LE(ticks.front(), tallest_top + 1)
                << largest << " hours, " << height << " high: the top tick at " << ticks.front()
                << ", the largest bar reaching up to " << tallest_top;
            EXPECT_GT(ticks[1], tallest_top)
                << largest << " hours, " << height << " high: the tick below the top one at "
                << ticks[1] << ", the largest bar reaching up to " << tallest_top
                << ": a whole step to spare";
        }
}

TEST_F(BarChartTest, NamesTheHoveredBarAndShowsItsDetail) {
    chart_.show_chart(hours({2, 0, 4}));
    chart_.show();
    const auto bars = drawn_bars(rendered(chart_), BarChart::Direction::columns);
    ASSERT_EQ(bars.size(), 2u);
    const QPoint on_tallest(bars[1].centre, chart_.height() / 2);
    EXPECT_EQ(chart_.bar_at(on_tallest), 2u);

    // Sent as the window system would; QTest's move of the cursor makes no event everywhere.
    QMouseEvent move(QEvent::MouseMove, on_tallest, chart_.mapToGlobal(on_tallest), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart_, &move);
    const auto hovered = drawn_bars(rendered(chart_), BarChart::Direction::columns);
    ASSERT_EQ(hovered.size(), 2u);
    EXPECT_EQ(hovered[0].colour, BarChart::bar_colour);
    EXPECT_EQ(hovered[1].colour, BarChart::hovered_colour);

    QHelpEvent help(QEvent::ToolTip, on_tallest, chart_.mapToGlobal(on_tallest));
    QApplication::sendEvent(&chart_, &help);
    EXPECT_EQ(QToolTip::text(), "week 3: 4.000000");
    EXPECT_EQ(chart_.accessibleName(), "Print hours per week");
    EXPECT_EQ(chart_.accessibleDescription(),
              "week 1: 2.000000; week 2: 0.000000; week 3: 4.000000");
}

// The bars that a spy saw activated, in order.
std::vector<std::size_t> activated(const QSignalSpy& spy) {
    std::vector<std::size_t> bars;
    for (const QList<QVariant>& arguments : spy)
        bars.push_back(arguments.at(0).value<std::size_t>());
    return bars;
}

// Where a click goes, from the bars as drawn (a week of zero among them draws none) and the
// chart's size.
using Place = std::function<QPoint(const std::vector<DrawnBar>&, QSize)>;

// A press and a release, each somewhere on the chart, and the bar they activate if any.
struct ClickCase {
    const char* name;
    BarChart::Direction direction;
    Place press;
    Place release;
    Qt::MouseButton button;
    std::optional<std::size_t> activates;
};

// On the drawn bar's middle, across the category axis at `depth` of the chart's other side.
Place on_bar(std::size_t drawn, double depth = 0.5) {
    return [=](const std::vector<DrawnBar>& bars, QSize size) {
        const int centre = bars.at(drawn).centre;
        return QPoint(centre, static_cast<int>(size.height() * depth));
    };
}

Place on_row(std::size_t drawn) {
    return [=](const std::vector<DrawnBar>& bars, QSize size) {
        return QPoint(size.width() / 2, bars.at(drawn).centre);
    };
}

Place at(double x, double y) {
    return [=](const std::vector<DrawnBar>&, QSize size) {
        return QPoint(static_cast<int>(size.width() * x), static_cast<int>(size.height() * y));
    };
}

TEST_F(BarChartTest, AClickOnABarsBandActivatesItAndNoOtherClickDoes) {
    // Weeks 2, 0, 4, 1: three bars drawn, the empty week between the first two.
    const auto empty_week = [](const std::vector<DrawnBar>& bars, QSize size) {
        return QPoint((bars.at(0).centre + bars.at(1).centre) / 2, size.height() / 2);
    };
    const std::vector<ClickCase> cases{
        {"first bar", BarChart::Direction::columns, on_bar(0), on_bar(0), Qt::LeftButton, 0},
        {"empty week", BarChart::Direction::columns, empty_week, empty_week, Qt::LeftButton, 1},
        // Above the shortest bar, still in its column.
        {"above last bar", BarChart::Direction::columns, on_bar(2, 0.3), on_bar(2, 0.3),
         Qt::LeftButton, 3},
        {"row", BarChart::Direction::rows, on_row(1), on_row(1), Qt::LeftButton, 1},
        {"pressed on one, released on another", BarChart::Direction::columns, on_bar(0), on_bar(1),
         Qt::LeftButton, std::nullopt},
        {"released off the bars", BarChart::Direction::columns, on_bar(1), at(0.5, 0.98),
         Qt::LeftButton, std::nullopt},
        {"title", BarChart::Direction::columns, at(0.5, 0.02), at(0.5, 0.02), Qt::LeftButton,
         std::nullopt},
        {"value axis", BarChart::Direction::columns, at(0.01, 0.5), at(0.01, 0.5), Qt::LeftButton,
         std::nullopt},
        {"labels", BarChart::Direction::columns, at(0.5, 0.98), at(0.5, 0.98), Qt::LeftButton,
         std::nullopt},
        {"right button", BarChart::Direction::columns, on_bar(1), on_bar(1), Qt::RightButton,
         std::nullopt},
    };
    chart_.show();
    for (const ClickCase& c : cases) {
        chart_.set_direction(c.direction);
        chart_.show_chart(c.direction == BarChart::Direction::columns ? hours({2, 0, 4, 1})
                                                                      : hours({2, 3, 1}));
        const auto bars = drawn_bars(rendered(chart_), c.direction);
        ASSERT_EQ(bars.size(), 3u) << c.name;
        QSignalSpy spy(&chart_, &BarChart::bar_activated);
        QTest::mousePress(&chart_, c.button, {}, c.press(bars, chart_.size()));
        QTest::mouseRelease(&chart_, c.button, {}, c.release(bars, chart_.size()));
        const std::vector<std::size_t> expected =
            c.activates ? std::vector<std::size_t>{*c.activates} : std::vector<std::size_t>{};
        EXPECT_EQ(activated(spy), expected) << c.name;
    }
}

// The chart in a window after a line edit, to take focus from it by Tab as an operator does.
class BarChartFocusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        line_ = new QLineEdit;
        chart_ = new BarChart;
        layout->addWidget(line_);
        layout->addWidget(chart_);
        window_.resize(420, 300);
        window_.show();
        window_.activateWindow();
        // The drawing is measured in the platform's own fonts; Wine's platform without a
        // display makes no window active, and the focus needs one.
        if (!QTest::qWaitForWindowActive(&window_))
            GTEST_SKIP() << "no window can be active on this platform";
        line_->setFocus();
    }

    void tab_to_chart() {
        QTest::keyClick(line_, Qt::Key_Tab);
        ASSERT_TRUE(chart_->hasFocus());
    }

    // The chart's bars as drawn, in order.
    std::vector<DrawnBar> drawn() { return drawn_bars(rendered(*chart_), direction_); }

    QWidget window_;
    QLineEdit* line_ = nullptr;
    BarChart* chart_ = nullptr;
    BarChart::Direction direction_ = BarChart::Direction::columns;
};

struct KeysCase {
    const char* name;
    BarChart::Direction direction;
    std::optional<std::size_t> selected;
    std::vector<Qt::Key> keys;
    Qt::Key activation;
    std::size_t current;
};

// Four bars of hours 1 to 4, each drawn: the current one is found by its colour.
TEST_F(BarChartFocusTest, KeysMoveTheCurrentBarAndActivateIt) {
    using enum BarChart::Direction;
    const std::vector<KeysCase> cases{
        {"columns start at the latest", columns, std::nullopt, {}, Qt::Key_Return, 3},
        {"left", columns, std::nullopt, {Qt::Key_Left, Qt::Key_Left}, Qt::Key_Enter, 1},
        {"home, and left stops there",
         columns,
         std::nullopt,
         {Qt::Key_Home, Qt::Key_Left},
         Qt::Key_Space,
         0},
        {"home, right", columns, std::nullopt, {Qt::Key_Home, Qt::Key_Right}, Qt::Key_Return, 1},
        {"right stops at the end",
         columns,
         std::nullopt,
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right},
         Qt::Key_Return,
         3},
        {"up and down move no column",
         columns,
         std::nullopt,
         {Qt::Key_Up, Qt::Key_Down},
         Qt::Key_Return,
         3},
        {"columns start at the selected", columns, 1, {}, Qt::Key_Return, 1},
        {"rows start at the first", rows, std::nullopt, {}, Qt::Key_Return, 0},
        {"down", rows, std::nullopt, {Qt::Key_Down, Qt::Key_Down}, Qt::Key_Space, 2},
        {"end, up", rows, std::nullopt, {Qt::Key_End, Qt::Key_Up}, Qt::Key_Enter, 2},
        {"up stops at the start", rows, std::nullopt, {Qt::Key_Up}, Qt::Key_Return, 0},
        {"left and right move no row",
         rows,
         std::nullopt,
         {Qt::Key_Right, Qt::Key_Left},
         Qt::Key_Return,
         0},
        {"rows start at the selected", rows, 2, {Qt::Key_Down}, Qt::Key_Return, 3},
    };
    for (const KeysCase& c : cases) {
        direction_ = c.direction;
        line_->setFocus();
        chart_->set_direction(c.direction);
        const BarChartData data = hours({1, 2, 3, 4});
        chart_->show_chart(data);
        chart_->set_selected(c.selected);
        tab_to_chart();
        for (const Qt::Key key : c.keys)
            QTest::keyClick(chart_, key);
        EXPECT_EQ(chart_->current(), c.current) << c.name;
        EXPECT_EQ(chart_->accessibleDescription().toStdString(), data.bars[c.current].detail)
            << c.name;
        const auto bars = drawn();
        ASSERT_EQ(bars.size(), 4u) << c.name;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const QColor expected = i == c.current && c.selected != i ? BarChart::hovered_colour
                                    : c.selected == i                 ? BarChart::selected_colour
                                                                      : BarChart::bar_colour;
            EXPECT_EQ(bars[i].colour, expected) << c.name << ", bar " << i;
        }

        QSignalSpy spy(chart_, &BarChart::bar_activated);
        QTest::keyClick(chart_, c.activation);
        EXPECT_EQ(activated(spy), std::vector<std::size_t>{c.current}) << c.name;
    }
}

// The frame and the highlight come with the focus and go with it, and with them the current
// bar and its reading.
TEST_F(BarChartFocusTest, MarksTheCurrentBarOnlyWhileFocused) {
    const BarChartData data = hours({1, 2, 3, 4});
    chart_->show_chart(data);
    const QImage unfocused = rendered(*chart_);
    EXPECT_EQ(chart_->current(), std::nullopt);

    tab_to_chart();
    const QImage focused = rendered(*chart_);
    // The frame: dark pixels, not the bar's, where the unfocused chart has none, on the latest
    // bar's band.
    int framed = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y) && !is_bar(focused.pixel(x, y)) &&
                qGray(focused.pixel(x, y)) < 128) {
                ++framed;
                EXPECT_EQ(chart_->bar_at(QPointF(x + 0.5, focused.height() / 2.0)), 3u)
                    << "frame at " << x << ", " << y;
            }
    EXPECT_GT(framed, 20);
    QSignalSpy spy(chart_, &BarChart::bar_activated);

    line_->setFocus();
    EXPECT_EQ(chart_->current(), std::nullopt);
    const QImage left = rendered(*chart_);
    EXPECT_EQ(left, unfocused);
    EXPECT_EQ(chart_->accessibleDescription(),
              "week 1: 1.000000; week 2: 2.000000; week 3: 3.000000; week 4: 4.000000");
    QTest::keyClick(chart_, Qt::Key_Return);
    EXPECT_TRUE(spy.isEmpty());
}

TEST_F(BarChartFocusTest, AClickTakesFocusOnTheClickedBar) {
    chart_->show_chart(hours({1, 2, 3, 4}));
    const auto bars = drawn();
    ASSERT_EQ(bars.size(), 4u);
    QSignalSpy spy(chart_, &BarChart::bar_activated);
    QTest::mouseClick(chart_, Qt::LeftButton, {}, QPoint(bars[1].centre, chart_->height() / 2));
    EXPECT_TRUE(chart_->hasFocus());
    EXPECT_EQ(chart_->current(), 1u);
    EXPECT_EQ(activated(spy), std::vector<std::size_t>{1});
    QTest::keyClick(chart_, Qt::Key_Left);
    QTest::keyClick(chart_, Qt::Key_Space);
    EXPECT_EQ(activated(spy), (std::vector<std::size_t>{1, 0}));
}

// New bars: the selection goes, the current bar stays where it still is, and a press before
// them makes no click after.
TEST_F(BarChartFocusTest, NewBarsClearTheSelectionAndDropACurrentBarPastThem) {
    struct Case {
        std::vector<double> values;
        std::optional<std::size_t> current;
    };
    for (const Case& c : {Case{{5, 6}, std::nullopt}, Case{{5, 6, 7, 8, 9}, 3}}) {
        line_->setFocus();
        chart_->show_chart(hours({1, 2, 3, 4}));
        tab_to_chart();
        chart_->set_selected(2);
        ASSERT_EQ(chart_->selected(), 2u);
        const auto before = drawn();
        ASSERT_EQ(before.size(), 4u);
        QSignalSpy spy(chart_, &BarChart::bar_activated);
        // The first bar is the first of the new bars too: only the new bars part the press
        // from the release.
        const QPoint on_first(before[0].centre, chart_->height() / 2);
        QTest::mousePress(chart_, Qt::LeftButton, {}, on_first);
        QTest::keyClick(chart_, Qt::Key_End);

        const BarChartData data = hours(c.values);
        chart_->show_chart(data);
        QTest::mouseRelease(chart_, Qt::LeftButton, {}, on_first);
        EXPECT_EQ(chart_->selected(), std::nullopt) << c.values.size();
        EXPECT_EQ(chart_->current(), c.current) << c.values.size();
        for (const DrawnBar& bar : drawn())
            EXPECT_NE(bar.colour, BarChart::selected_colour) << c.values.size();
        QTest::keyClick(chart_, Qt::Key_Return);
        if (c.current) {
            EXPECT_EQ(chart_->accessibleDescription().toStdString(), data.bars[*c.current].detail);
            EXPECT_EQ(activated(spy), std::vector<std::size_t>{*c.current});
        } else {
            EXPECT_TRUE(spy.isEmpty());
            // The next key starts again where focus would: at the latest bar.
            QTest::keyClick(chart_, Qt::Key_Left);
            EXPECT_EQ(chart_->current(), c.values.size() - 1);
        }
    }
}

QImage rendered_with_label(BarChart& chart, BarChartData data, std::size_t bar,
                           std::optional<std::size_t> selected, bool labelled) {
    if (!labelled)
        data.bars[bar].label.clear();
    chart.show_chart(data);
    chart.set_selected(selected);
    return rendered(chart);
}

// The pixels where two images differ.
std::vector<QPoint> differences(const QImage& a, const QImage& b) {
    std::vector<QPoint> points;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                points.push_back({x, y});
    return points;
}

// The filter's bar in a colour of its own, outlined in dark pixels and with a bolder label, so
// that it shows in grey as well; the other bars as they were. A bar of zero still shows its
// outline. Without a selection the chart is drawn as it was.
TEST_F(BarChartTest, DrawsTheSelectedBarApart) {
    struct Case {
        BarChart::Direction direction;
        std::vector<double> values;
        std::size_t selected;
    };
    using enum BarChart::Direction;
    for (const Case& c :
         {Case{columns, {2, 3, 4, 1}, 2}, Case{rows, {2, 3, 4}, 0}, Case{columns, {2, 0, 4}, 1}}) {
        chart_.set_direction(c.direction);
        const BarChartData data = hours(c.values);
        chart_.show_chart(data);
        const QImage plain = rendered(chart_);
        const auto plain_bars = drawn_bars(plain, c.direction);
        chart_.set_selected(c.selected);
        EXPECT_EQ(chart_.selected(), c.selected);
        const QImage selected = rendered(chart_);
        const auto bars = drawn_bars(selected, c.direction);
        ASSERT_EQ(bars.size(), plain_bars.size());
        const bool empty = c.values[c.selected] == 0;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // Drawn bars in order: past the empty one they stand one index further on.
            EXPECT_EQ(bars[i].colour,
                      !empty && i == c.selected ? BarChart::selected_colour : BarChart::bar_colour)
                << i;
            EXPECT_EQ(bars[i].length, plain_bars[i].length) << i;
        }

        // The outline: dark pixels around the bar, in its band (the label lies outside it).
        int outline = 0;
        for (const QPoint& point : differences(plain, selected))
            if (!is_bar(selected.pixel(point)) && qGray(selected.pixel(point)) < 64 &&
                chart_.bar_at(QPointF(point) + QPointF(0.5, 0.5)) == c.selected)
                ++outline;
        EXPECT_GT(outline, 8) << c.selected;

        // The label's ink: where the chart with it differs from the chart without it.
        const auto ink = [&](std::optional<std::size_t> selection) {
            return differences(rendered_with_label(chart_, data, c.selected, selection, true),
                               rendered_with_label(chart_, data, c.selected, selection, false))
                .size();
        };
        EXPECT_GT(ink(c.selected), ink(std::nullopt) + 4) << c.selected;

        chart_.show_chart(data);
        chart_.set_selected(c.selected);
        chart_.set_selected(std::nullopt);
        EXPECT_EQ(rendered(chart_), plain);
        // A bar past the last selects none.
        chart_.set_selected(c.values.size());
        EXPECT_EQ(chart_.selected(), std::nullopt);
        EXPECT_EQ(rendered(chart_), plain);
    }
}

} // namespace
} // namespace logger

int main(int argc, char** argv) {
    return logger::testing::run_widget_tests(argc, argv);
}
