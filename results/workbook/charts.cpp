#include "results/workbook/charts.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "results/workbook/library_call.h"

namespace logger::workbook {
namespace {

constexpr lxw_color_t bar_colour = 0x4472C4;
constexpr lxw_color_t set_apart_colour = 0xA5A5A5;
constexpr lxw_color_t line_colour = 0xC00000;

lxw_chart* new_chart(lxw_workbook* workbook, uint8_t type, const char* title,
                     const char* category_axis, const char* value_axis) {
    lxw_chart* chart = workbook_add_chart(workbook, type);
    if (chart == nullptr)
        throw std::bad_alloc();
    chart_title_set_name(chart, title);
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    chart_axis_set_name(chart->x_axis, category_axis);
    chart_axis_set_name(chart->y_axis, value_axis);
    return chart;
}

lxw_chart_series* add_series(lxw_chart* chart, const char* sheet_name, lxw_row_t first,
                             lxw_row_t last, lxw_col_t category_col, lxw_col_t value_col) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (series == nullptr)
        throw std::bad_alloc();
    chart_series_set_categories(series, sheet_name, first, category_col, last, category_col);
    chart_series_set_values(series, sheet_name, first, value_col, last, value_col);
    return series;
}

// Every how many bars a label is drawn, so that about forty labels at most stand on the axis:
// months by the month, quarter, half year or year; weeks by one or two.
uint16_t label_interval(std::size_t bars, bool months) {
    constexpr std::size_t most_labels = 40;
    std::size_t interval = 1;
    while (bars > interval * most_labels) {
        if (months)
            interval = interval < 3 ? interval + 1 : interval < 12 ? interval * 2 : interval + 12;
        else
            ++interval;
    }
    return static_cast<uint16_t>(std::min<std::size_t>(interval, UINT16_MAX));
}

} // namespace

void Charts::caption(lxw_format* format) {
    check(worksheet_write_string(sheet_, 0, 0,
                                 summary_.all.jobs == 0
                                     ? "No jobs, no charts."
                                     : "The tables of Timeline and Summary as charts, one a page.",
                                 format));
}

void Charts::add(const TableRows& time_axis, const TableRows& recipes) {
    if (!summary_.by_week.empty())
        insert(time_chart(time_axis));
    if (!summary_.by_recipe.empty())
        insert(recipe_chart(recipes));
    if (!summary_.estimates.empty())
        insert(estimate_chart());
    page_breaks_.push_back(0);
    check(worksheet_set_h_pagebreaks(sheet_, page_breaks_.data()));
}

void Charts::insert(lxw_chart* chart) {
    const auto row = static_cast<lxw_row_t>(1 + charts_ * rows_per_chart);
    lxw_chart_options options = {};
    options.x_offset = 10;
    options.y_offset = 10;
    options.x_scale = 1.75;
    options.y_scale = 2.0;
    check(worksheet_insert_chart_opt(sheet_, row, 0, chart, &options));
    if (charts_ > 0)
        page_breaks_.push_back(row);
    ++charts_;
}

void Charts::check(lxw_error error) const {
    check_library_call(error, path_);
}

lxw_chart* Charts::time_chart(const TableRows& rows) {
    const TimeChart& time = summary_.time_chart;
    lxw_chart* chart =
        new_chart(workbook_, LXW_CHART_COLUMN, time.title, time.period, "Print hours");
    lxw_chart_series* series =
        add_series(chart, "Timeline", rows.first, rows.last, rows.col, rows.col + 2);
    lxw_chart_fill fill = {};
    fill.color = bar_colour;
    chart_series_set_fill(series, &fill);
    chart_set_series_gap(chart, 50);
    chart_axis_set_interval_unit(chart->x_axis,
                                 label_interval(rows.last - rows.first + 1, time.by_month));
    lxw_chart_font labels = {};
    labels.rotation = -45;
    chart_axis_set_num_font(chart->x_axis, &labels);
    return chart;
}

lxw_chart* Charts::recipe_chart(const TableRows& rows) {
    // A bar chart's x axis is the horizontal one, which holds the values.
    lxw_chart* chart =
        new_chart(workbook_, LXW_CHART_BAR, recipe_chart_title, "Print hours", "Recipe");
    lxw_chart_series* series = add_series(chart, "Summary", rows.first, rows.last, 0, 2);
    // The jobs without a recipe, last, in grey: they are no recipe of their own.
    // (The library copies the points.)
    std::vector<lxw_chart_fill> fills(summary_.by_recipe.size());
    std::vector<lxw_chart_point> points(fills.size());
    std::vector<lxw_chart_point*> point_list;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        fills[i].color = summary_.by_recipe[i].named ? bar_colour : set_apart_colour;
        points[i].fill = &fills[i];
        point_list.push_back(&points[i]);
    }
    point_list.push_back(nullptr);
    if (chart_series_set_points(series, point_list.data()) != LXW_NO_ERROR)
        throw std::bad_alloc();
    // Recipes read from top to bottom in the table's order, the hours still below them;
    // every recipe named, in a size that leaves room for thirty.
    chart_axis_set_reverse(chart->y_axis);
    chart_axis_set_crossing_max(chart->y_axis);
    chart_axis_set_interval_unit(chart->y_axis, 1);
    lxw_chart_font names = {};
    names.size = 9;
    chart_axis_set_num_font(chart->y_axis, &names);
    return chart;
}

lxw_chart* Charts::estimate_chart() {
    lxw_chart* chart =
        new_chart(workbook_, LXW_CHART_SCATTER, "Estimated against real time per job",
                  "Estimated hours", "Real hours (above the line: ran over the estimate)");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_series* jobs =
        add_series(chart, "Estimates", 1, static_cast<lxw_row_t>(summary_.estimates.size()), 1, 2);
    chart_series_set_name(jobs, "Jobs");
    chart_series_set_marker_type(jobs, LXW_CHART_MARKER_CIRCLE);
    // Many jobs: small markers that let each other and the line show through, so that a
    // crowd of them reads as a deeper colour instead of a blot over the line.
    constexpr std::size_t crowded = 200;
    const bool many = summary_.estimates.size() > crowded;
    chart_series_set_marker_size(jobs, many ? 3 : 7);
    lxw_chart_fill fill = {};
    fill.color = bar_colour;
    fill.transparency = many ? 60 : 0;
    chart_series_set_marker_fill(jobs, &fill);
    lxw_chart_line border = {};
    border.color = bar_colour;
    border.none = many ? LXW_TRUE : LXW_FALSE;
    chart_series_set_marker_line(jobs, &border);
    // Jobs above the line ran over their estimate. Added after the jobs, it is drawn over
    // them.
    lxw_chart_series* line = add_series(chart, "Estimates", 1, 2, line_col, line_col + 1);
    chart_series_set_name(line, "estimate = real time");
    chart_series_set_marker_type(line, LXW_CHART_MARKER_NONE);
    lxw_chart_line stroke = {};
    stroke.color = line_colour;
    stroke.width = 1.5;
    stroke.dash_type = LXW_CHART_LINE_DASH_DASH;
    chart_series_set_line(line, &stroke);
    // The same scale on both axes, so that an exact estimate lies on the line.
    const double top = scatter_top(summary_);
    for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
        chart_axis_set_min(axis, 0);
        chart_axis_set_max(axis, top);
    }
    return chart;
}

} // namespace logger::workbook
