#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "results/summary_figures.h"

namespace logger {

// A bar chart of print hours, drawn by hand: a title, the bars, a value axis with a few round
// ticks and the bars' labels, thinned so that no two overlap (the latest bar's label is always
// shown on a time axis). Hovering a bar highlights it and shows its detail as a tooltip. The
// bars stand up from the bottom (columns: weeks and months, oldest at the left) or run from the
// left (rows: recipes, labelled beside them).
class BarChart final : public QWidget {
    Q_OBJECT

  public:
    enum class Direction { columns, rows };

    explicit BarChart(QWidget* parent = nullptr);

    void set_direction(Direction direction);
    // Replaces the chart's title and bars; its accessible name and description follow them.
    void show_chart(const BarChartData& chart);

    // The bar whose column (or row) holds the point, empty or not.
    std::optional<std::size_t> bar_at(QPointF point) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    static const QColor bar_colour;
    static const QColor muted_colour;
    static const QColor hovered_colour;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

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
    Geometry geometry() const;
    void set_hovered(std::optional<std::size_t> bar);

    Direction direction_ = Direction::columns;
    QString title_;
    std::vector<Bar> bars_;
    std::optional<std::size_t> hovered_;
};

} // namespace logger
