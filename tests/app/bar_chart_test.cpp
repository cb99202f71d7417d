// The window's bar chart, tested by what it draws: rendered to an image, its bars found by their
// colour and measured, so that a wrong height, a missing bar or a bar where none belongs shows
// whatever the layout's details.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bar_chart.h"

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
    for (const QColor& colour :
         {BarChart::bar_colour, BarChart::muted_colour, BarChart::hovered_colour})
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

} // namespace
} // namespace logger

// The widgets need the application object, made once the tests start (listing them needs no
// display) and gone before the program ends: a static one would outlive the tooltip's window
// and crash at exit.
class Application final : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "bar_chart_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Application);
    return RUN_ALL_TESTS();
}
