#include "window/bar_chart.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace logger {

const QColor BarChart::bar_colour{0x2f, 0x6f, 0xb0};
const QColor BarChart::muted_colour{0x9c, 0xa3, 0xab};
const QColor BarChart::hovered_colour{0x1b, 0x45, 0x72};
// Darker than the others, so that the filter's bar stands out in grey as well.
const QColor BarChart::selected_colour{0x0b, 0x25, 0x40};

namespace {

const QColor grid_colour{0xdd, 0xdd, 0xdd};
const QColor axis_colour{0x80, 0x80, 0x80};

// Ticks from zero in round steps (1, 2, 2.5 or 5 times a power of ten), at most `intervals` of
// them, the last at or above the largest value: 7.3 over 4 -> 0, 2, 4, 6, 8.
std::vector<double> round_ticks(double largest, int intervals) {
    if (!(largest > 0))
        largest = 1;
    const double rough = largest / intervals;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * magnitude;
    for (const double multiple : {1.0, 2.0, 2.5, 5.0})
        if (rough <= multiple * magnitude * (1 + 1e-9)) {
            step = multiple * magnitude;
            break;
        }
    const auto steps = static_cast<int>(std::ceil(largest / step - 1e-9));
    std::vector<double> ticks;
    for (int i = 0; i <= steps; ++i)
        ticks.push_back(i * step);
    return ticks;
}

// A bar fills most of its band, all of it where bands are too narrow to leave a gap.
double bar_thickness(double band) {
    return band < 3 ? band : band * 0.7;
}

// Every how many bands a label of `extent` fits.
std::size_t label_step(double extent, double band) {
    return std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ceil(extent / std::max(band, 1e-9))));
}

// Measured on the device that the chart is drawn on, or the screen's as the widget's own font
// is.
QFontMetricsF font_metrics(const QFont& font, const QPaintDevice* device) {
    return device == nullptr ? QFontMetricsF(font) : QFontMetricsF(font, device);
}

double largest_value(const auto& bars) {
    double largest = 0;
    for (const auto& bar : bars)
        largest = std::max(largest, bar.value);
    return largest;
}

} // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BarChart::set_direction(Direction direction) {
    direction_ = direction;
    update();
}

void BarChart::show_chart(const BarChartData& chart) {
    title_ = QString::fromStdString(chart.title);
    bars_.clear();
    for (const ChartBar& bar : chart.bars)
        bars_.push_back({QString::fromStdString(bar.label), QString::fromStdString(bar.detail),
                         bar.value, bar.muted});
    hovered_.reset();
    // The window selects the filter's bar again among the new bars, if it is still there.
    selected_.reset();
    // A press before the new bars was on another bar.
    pressed_.reset();
    if (current_ && *current_ >= bars_.size())
        current_.reset();
    setAccessibleName(title_);
    describe();
    // A chart of rows grows with its rows.
    updateGeometry();
    update();
}

void BarChart::set_selected(std::optional<std::size_t> bar) {
    if (bar && *bar >= bars_.size())
        bar.reset();
    // A bar chosen with the keyboard or a click stays the current one, so that Enter takes the
    // choice back even when the chosen bar is all that the chart shows now.
    if (bar && hasFocus())
        set_current(bar);
    if (bar == selected_)
        return;
    selected_ = bar;
    update();
}

BarChart::Geometry BarChart::geometry() const {
    return geometry(QSizeF(width(), height()), font(), nullptr);
}

BarChart::Geometry BarChart::geometry(QSizeF size, const QFont& font,
                                      const QPaintDevice* device) const {
    Geometry g;
    const QFontMetricsF metrics = font_metrics(font, device);
    QFont bold = font;
    bold.setBold(true);
    const double line = metrics.height();
    const double margin = std::round(line / 2);
    const double gap = std::round(line / 3);
    const double w = size.width();
    const double h = size.height();
    const QFontMetricsF bold_metrics = font_metrics(bold, device);
    g.title = QRectF(margin, margin, w - 2 * margin, bold_metrics.height());
    const double plot_top = g.title.bottom() + line / 2;
    const std::size_t n = bars_.size();
    g.bands.resize(n);
    g.bars.resize(n);
    g.labels.resize(n);
    g.texts.resize(n);
    // The selected bar's label is bold; the others' widths, and with them the rows' layout,
    // stay as they are without a selection.
    const auto label_metrics = [&](std::size_t i) -> const QFontMetricsF& {
        return selected_ == i ? bold_metrics : metrics;
    };
    double widest_label = 0;
    for (const Bar& bar : bars_)
        widest_label = std::max(widest_label, metrics.horizontalAdvance(bar.label));

    const auto make_ticks = [&](double depth, double per_interval) {
        const int intervals = std::clamp(static_cast<int>(depth / per_interval), 1, 5);
        for (const double value : round_ticks(largest_value(bars_), intervals))
            g.ticks.push_back({value, QString::number(value, 'g', 10)});
        g.top = g.ticks.back().value;
    };

    if (direction_ == Direction::columns) {
        const double plot_bottom = h - margin - line - gap;
        make_ticks(plot_bottom - plot_top, 2 * line);
        double axis_width = 0;
        for (const Tick& tick : g.ticks)
            axis_width = std::max(axis_width, metrics.horizontalAdvance(tick.label));
        g.plot =
            QRectF(QPointF(margin + axis_width + gap, plot_top), QPointF(w - margin, plot_bottom));
        const double band = n == 0 ? 0 : g.plot.width() / static_cast<double>(n);
        const double thickness = bar_thickness(band);
        // Every k-th label from the latest back, and none that would touch the one after it.
        double widest = widest_label;
        if (selected_)
            widest = std::max(widest, bold_metrics.horizontalAdvance(bars_[*selected_].label));
        const std::size_t k = label_step(widest + gap, band);
        double next_left = std::numeric_limits<double>::infinity();
        for (std::size_t i = n; i-- > 0;) {
            const double centre = g.plot.left() + (static_cast<double>(i) + 0.5) * band;
            g.bands[i] = QRectF(centre - band / 2, g.plot.top(), band, g.plot.height());
            const double length = bars_[i].value / g.top * g.plot.height();
            if (bars_[i].value > 0)
                g.bars[i] =
                    QRectF(centre - thickness / 2, g.plot.bottom() - length, thickness, length);
            if ((n - 1 - i) % k != 0)
                continue;
            const double label_width = label_metrics(i).horizontalAdvance(bars_[i].label);
            const double left =
                std::clamp(centre - label_width / 2, 0.0, std::max(0.0, w - label_width));
            if (left + label_width + gap > next_left)
                continue;
            g.labels[i] = QRectF(left, g.plot.bottom() + gap, label_width, line);
            g.texts[i] = bars_[i].label;
            next_left = left;
        }
        return g;
    }

    // Rows: labels beside the bars, at most two fifths of the width, the value axis below.
    const double label_width = std::min(widest_label, std::floor(w * 0.4));
    const double right = w - margin - metrics.horizontalAdvance("000") / 2;
    const double plot_left = margin + label_width + gap;
    make_ticks(right - plot_left, 3 * metrics.horizontalAdvance("000.0"));
    g.plot = QRectF(QPointF(plot_left, plot_top), QPointF(right, h - margin - line - gap));
    const double band = n == 0 ? 0 : g.plot.height() / static_cast<double>(n);
    const double thickness = bar_thickness(band);
    // Every k-th label from the first on, and none that would touch the one before it.
    const std::size_t k = label_step(line + 1, band);
    double previous_bottom = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const double centre = g.plot.top() + (static_cast<double>(i) + 0.5) * band;
        g.bands[i] = QRectF(g.plot.left(), centre - band / 2, g.plot.width(), band);
        if (bars_[i].value > 0)
            g.bars[i] = QRectF(g.plot.left(), centre - thickness / 2,
                               bars_[i].value / g.top * g.plot.width(), thickness);
        const QRectF label(margin, centre - line / 2, label_width, line);
        if (i % k != 0 || label.top() < previous_bottom)
            continue;
        // The selected label, bolder, may take the margin too rather than move the plot.
        g.labels[i] = selected_ == i ? label.adjusted(-margin, 0, 0, 0) : label;
        g.texts[i] =
            label_metrics(i).elidedText(bars_[i].label, Qt::ElideRight, g.labels[i].width());
        previous_bottom = label.bottom();
    }
    return g;
}

std::optional<std::size_t> BarChart::bar_at(QPointF point) const {
    const Geometry g = geometry();
    for (std::size_t i = 0; i < g.bands.size(); ++i)
        if (g.bands[i].contains(point))
            return i;
    return std::nullopt;
}

int BarChart::rows_height() const {
    // Each row as tall as its label, with the title and the value axis: forty recipes stay
    // legible, and whatever holds the chart scrolls.
    if (direction_ != Direction::rows)
        return 0;
    const int line = fontMetrics().height();
    return 3 * line + static_cast<int>(bars_.size()) * (line + line / 4);
}

QSize BarChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {16 * line, std::max(7 * line, rows_height())};
}

QSize BarChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {28 * line, std::max(13 * line, rows_height())};
}

BarChart::Colours BarChart::window_colours() const {
    return {bar_colour,
            muted_colour,
            hovered_colour,
            selected_colour,
            grid_colour,
            axis_colour,
            palette().color(QPalette::WindowText)};
}

BarChart::Colours BarChart::print_colours() {
    // Greys far enough apart to tell the jobs without a recipe from the others on a laser
    // printer, and the selected bar from both.
    return {QColor(0x40, 0x40, 0x40), QColor(0xa8, 0xa8, 0xa8), QColor(0x20, 0x20, 0x20),
            QColor(0x00, 0x00, 0x00), QColor(0xc8, 0xc8, 0xc8), QColor(0x00, 0x00, 0x00),
            QColor(0x00, 0x00, 0x00)};
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw(painter, geometry(), font(), nullptr, window_colours());
}

void BarChart::paint(QPainter& painter, const QRectF& area, const Colours& colours) const {
    const QFont font = painter.font();
    painter.save();
    painter.translate(area.topLeft());
    draw(painter, geometry(area.size(), font, painter.device()), font, painter.device(), colours);
    painter.restore();
}

void BarChart::draw(QPainter& painter, const Geometry& g, const QFont& font,
                    const QPaintDevice* device, const Colours& colours) const {
    const QColor text = colours.text;

    QFont bold = font;
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(text);
    painter.drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter, title_);
    painter.setFont(font);

    // Grid lines and tick labels along the value axis.
    const bool columns = direction_ == Direction::columns;
    const QFontMetricsF metrics = font_metrics(font, device);
    for (const Tick& tick : g.ticks) {
        const double at = tick.value / g.top;
        painter.setPen(tick.value == 0 ? colours.axis : colours.grid);
        if (columns) {
            const double y = std::round(g.plot.bottom() - at * g.plot.height()) + 0.5;
            painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
            painter.setPen(text);
            painter.drawText(QRectF(0, y - metrics.height() / 2,
                                    g.plot.left() - metrics.height() / 3, metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, tick.label);
        } else {
            const double x = std::round(g.plot.left() + at * g.plot.width()) + 0.5;
            painter.drawLine(QPointF(x, g.plot.top()), QPointF(x, g.plot.bottom()));
            painter.setPen(text);
            const double label_width = metrics.horizontalAdvance(tick.label);
            painter.drawText(QRectF(x - label_width / 2, g.plot.bottom() + metrics.height() / 3,
                                    label_width, metrics.height()),
                             Qt::AlignCenter, tick.label);
        }
    }

    const bool focused = hasFocus() && current_.has_value();
    const std::size_t current = focused ? *current_ : 0;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        const bool highlighted = hovered_ == i || (focused && current == i);
        if (highlighted) {
            QColor band = colours.hovered;
            band.setAlpha(24);
            painter.fillRect(g.bands[i], band);
        }
        if (!g.bars[i].isEmpty())
            painter.fillRect(g.bars[i], selected_ == i   ? colours.selected
                                        : highlighted    ? colours.hovered
                                        : bars_[i].muted ? colours.muted
                                                         : colours.bar);
        if (!g.labels[i].isEmpty()) {
            painter.setPen(text);
            painter.setFont(selected_ == i ? bold : font);
            const Qt::Alignment alignment =
                columns ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
            painter.drawText(g.labels[i], static_cast<int>(alignment.toInt()), g.texts[i]);
        }
    }
    painter.setFont(font);

    // Drawn over the bars, so that neighbours that touch it in a crowded chart leave them whole.
    if (selected_) {
        // A bar of zero is outlined flat on the axis, so that the selection still shows.
        QRectF bar = g.bars[*selected_];
        if (bar.isEmpty()) {
            const QRectF band = g.bands[*selected_];
            bar = columns
                      ? QRectF(band.center().x() - bar_thickness(band.width()) / 2, g.plot.bottom(),
                               bar_thickness(band.width()), 0)
                      : QRectF(g.plot.left(), band.center().y() - bar_thickness(band.height()) / 2,
                               0, bar_thickness(band.height()));
        }
        // Two pixels around the bar, outside its fill.
        painter.setPen(QPen(text, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bar.adjusted(-1, -1, 1, 1));
    }
    if (focused) {
        const QRect band = g.bands[current].toAlignedRect();
        painter.setPen(QPen(text, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band.adjusted(0, 0, -1, -1));
    }
}

bool BarChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (const auto bar = bar_at(help->pos()))
        QToolTip::showText(help->globalPos(), bars_[*bar].detail, this);
    else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void BarChart::mouseMoveEvent(QMouseEvent* event) {
    set_hovered(bar_at(event->position()));
    QWidget::mouseMoveEvent(event);
}

void BarChart::leaveEvent(QEvent* event) {
    set_hovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void BarChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = bar_at(event->position());
    if (pressed_ && hasFocus())
        set_current(pressed_);
}

void BarChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A press on one bar and a release off it, on another or beside the bars, is no click.
    const std::optional<std::size_t> pressed = std::exchange(pressed_, std::nullopt);
    if (pressed && bar_at(event->position()) == pressed)
        emit bar_activated(*pressed);
}

void BarChart::keyPressEvent(QKeyEvent* event) {
    const std::size_t n = bars_.size();
    const bool columns = direction_ == Direction::columns;
    const int key = event->key();
    if (key == Qt::Key_Enter || key == Qt::Key_Return || key == Qt::Key_Space) {
        if (!current_) {
            // Left to the window, where Enter may mean its default button.
            QWidget::keyPressEvent(event);
            return;
        }
        emit bar_activated(*current_);
        return;
    }
    const int back = columns ? Qt::Key_Left : Qt::Key_Up;
    const int forward = columns ? Qt::Key_Right : Qt::Key_Down;
    if (n == 0 || (key != back && key != forward && key != Qt::Key_Home && key != Qt::Key_End)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Without a current bar, after new bars took it away, any move starts where focus would.
    if (!current_) {
        set_current(first_current());
        return;
    }
    const std::size_t from = *current_;
    if (key == Qt::Key_Home)
        set_current(0);
    else if (key == Qt::Key_End)
        set_current(n - 1);
    else if (key == back)
        set_current(from == 0 ? 0 : from - 1);
    else
        set_current(std::min(from + 1, n - 1));
}

std::size_t BarChart::first_current() const {
    return selected_.value_or(direction_ == Direction::columns ? bars_.size() - 1 : 0);
}

void BarChart::focusInEvent(QFocusEvent* event) {
    // Back from another window or a pop-up the current bar is where it was; by Tab or a click
    // it is the filter's bar, or the latest period (the first recipe) without one.
    if (!current_ && !bars_.empty())
        current_ = first_current();
    describe();
    update();
    QWidget::focusInEvent(event);
}

void BarChart::focusOutEvent(QFocusEvent* event) {
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        current_.reset();
    describe();
    update();
    QWidget::focusOutEvent(event);
}

void BarChart::set_current(std::optional<std::size_t> bar) {
    if (bar == current_)
        return;
    current_ = bar;
    describe();
    update();
}

void BarChart::describe() {
    if (hasFocus() && current_) {
        setAccessibleDescription(bars_[*current_].detail);
        return;
    }
    QStringList described;
    for (const Bar& bar : bars_)
        described << bar.detail;
    setAccessibleDescription(described.join("; "));
}

void BarChart::set_hovered(std::optional<std::size_t> bar) {
    if (bar == hovered_)
        return;
    hovered_ = bar;
    update();
}

} // namespace logger
