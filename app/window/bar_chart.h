#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;
class QPaintDevice;

#include <optional>
#include <vector>

#include "results/summary_figures.h"

namespace logger {

// A bar chart of print hours, drawn by hand: a title, the bars, a value axis with a few round
// ticks and the bars' labels, thinned so that no two overlap (the latest bar's label is always
// shown on a time axis). Hovering a bar highlights it and shows its detail as a tooltip. The
// bars stand up from the bottom (columns: weeks and months, oldest at the left) or run from the
// left (rows: recipes, labelled beside them).
//
// A click on a bar, or Enter, Return or Space on the current bar while the chart has focus,
// activates it: the window filters its jobs by that bar and marks it as selected. The current
// bar moves with the arrow keys along the bars (Left and Right for columns, Up and Down for
// rows), Home and End; it is highlighted as a hovered bar is, framed, and is the chart's
// accessible description while the chart has focus, so that a screen reader reads it.
class BarChart final : public QWidget {
    Q_OBJECT

  public:
    enum class Direction { columns, rows };

    // What the chart is drawn in: the window's colours, or a report's that read in black and
    // white (dark bars, black texts, on white paper).
    struct Colours {
        QColor bar;
        QColor muted;
        QColor hovered;
        QColor selected;
        QColor grid;
        QColor axis;
        QColor text;
    };
    static Colours print_colours();

    explicit BarChart(QWidget* parent = nullptr);

    void set_direction(Direction direction);
    // Replaces the chart's title and bars; its accessible name and description follow them.
    // New bars clear the selection and drop a current bar past the last.
    void show_chart(const BarChartData& chart);

    // The bar that the window's jobs are filtered by now, none for a bar past the last.
    void set_selected(std::optional<std::size_t> bar);
    std::optional<std::size_t> selected() const { return selected_; }
    // The bar that the keys move and Enter activates; none until the chart has focus.
    std::optional<std::size_t> current() const { return current_; }

    // The bar whose column (or row) holds the point, empty or not.
    std::optional<std::size_t> bar_at(QPointF point) const;

    // Draws the chart into `area` of the painter's device, in the painter's font measured on that
    // device, as the window draws it at that size; a report draws its charts so.
    void paint(QPainter& painter, const QRectF& area, const Colours& colours) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    static const QColor bar_colour;
    static const QColor muted_colour;
    static const QColor hovered_colour;
    static const QColor selected_colour;

  signals:
    void bar_activated(std::size_t bar);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    struct Bar {
        QString label;
        QString detail;
        double value = 0;
        bool muted = false;
    };
    struct Tick {
        double value = 0;
        QString label;
    };
    // Where everything goes at the widget's present size and font.
    struct Geometry {
        QRectF title;
        QRectF plot;
        std::vector<Tick> ticks;
        double top = 1;             // the value at the plot's far end
        std::vector<QRectF> bands;  // each bar's column or row, the whole depth of the plot
        std::vector<QRectF> bars;   // each bar, empty for a value of zero
        std::vector<QRectF> labels; // each bar's label, empty where thinned out
        std::vector<QString> texts; // the labels' texts, elided where a row's is too long
    };
    // At the widget's size and font, as the window shows the chart.
    Geometry geometry() const;
    // At any size, in a font measured on `device` (none: the screen).
    Geometry geometry(QSizeF size, const QFont& font, const QPaintDevice* device) const;
    // Draws at the painter's origin what `g` places, hovered and focused bars as the widget
    // shows them.
    void draw(QPainter& painter, const Geometry& g, const QFont& font, const QPaintDevice* device,
              const Colours& colours) const;
    Colours window_colours() const;
    int rows_height() const;
    // Where the keys start without a current bar: the filter's bar, else the latest period (the
    // first recipe). Some bars there must be.
    std::size_t first_current() const;
    void set_hovered(std::optional<std::size_t> bar);
    void set_current(std::optional<std::size_t> bar);
    // The whole chart's details, or the current bar's while the chart has focus.
    void describe();

    Direction direction_ = Direction::columns;
    QString title_;
    std::vector<Bar> bars_;
    std::optional<std::size_t> hovered_;
    std::optional<std::size_t> current_;
    std::optional<std::size_t> selected_;
    std::optional<std::size_t> pressed_; // the bar under the left button's press
};

} // namespace logger
