#include "window/report_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "base/file_error.h"
#include "base/whole_file.h"
#include "window/bar_chart.h"
#include "window/report_fonts.h"
#include "window/report_pages.h"

namespace logger {
namespace {

QString text_of(const std::string& text) {
    return QString::fromStdString(text);
}

const QFont& body_font() {
    static const QFont font = report_font(9.5);
    return font;
}

const QFont& bold_font() {
    static const QFont font = report_font(9.5, true);
    return font;
}

const QFont& heading_font() {
    static const QFont font = report_font(12, true);
    return font;
}

double line_of(const ReportPages& pages) {
    return pages.metrics(body_font()).height();
}

// A paragraph the page's width, wrapped.
void paragraph(ReportPages& pages, const std::string& text, const QFont& font, double indent = 0) {
    const QString shown = text_of(text);
    const double width = pages.width() - indent;
    const double height = pages.text_height(shown, font, width);
    const double top = pages.place(height);
    pages.text(QRectF(indent, top, width, height), shown, font);
}

// A section's heading, kept with at least two lines of what follows.
void heading(ReportPages& pages, const std::string& text) {
    pages.skip(line_of(pages));
    const double height = pages.metrics(heading_font()).height() * 1.3;
    if (pages.room() < height + 3 * line_of(pages))
        pages.next_page();
    const double top = pages.place(height);
    pages.text(QRectF(0, top, pages.width(), height), text_of(text), heading_font());
}

void title_block(ReportPages& pages, const ReportContent& content) {
    const QFont title = report_font(18, true);
    paragraph(pages, content.title, title);
    paragraph(pages, content.subtitle, heading_font());
    pages.skip(line_of(pages) / 2);
    double names = 0;
    for (const auto& detail : content.details)
        names =
            std::max(names, pages.metrics(bold_font()).horizontalAdvance(text_of(detail.first)));
    const double indent = names + line_of(pages);
    for (const auto& [name, value] : content.details) {
        const QString shown = text_of(value);
        const double height = pages.text_height(shown, body_font(), pages.width() - indent);
        const double top = pages.place(height);
        pages.text(QRectF(0, top, names, height), text_of(name), bold_font());
        pages.text(QRectF(indent, top, pages.width() - indent, height), shown, body_font());
    }
}

// Each figure: its label and value on a line, its meaning and comparison below.
void figure_block(ReportPages& pages, const SummaryFigures& figures) {
    heading(pages, "Figures");
    if (!figures.has_jobs) {
        paragraph(pages, figures.sentence, body_font());
        return;
    }
    const double line = line_of(pages);
    double labels = 0;
    for (const Figure& figure : figures.figures)
        labels =
            std::max(labels, pages.metrics(bold_font()).horizontalAdvance(text_of(figure.label)));
    const double value_left = labels + line;
    const double value_width = pages.width() * 0.22;
    const double meaning_left = value_left + value_width;
    const double meaning_width = pages.width() - meaning_left;
    for (const Figure& figure : figures.figures) {
        QString said = text_of(figure.meaning);
        if (!figure.comparison.empty())
            said += (said.isEmpty() ? "" : "\n") + text_of(figure.comparison);
        const double height =
            std::max(line, pages.text_height(said, body_font(), meaning_width)) + line / 4;
        const double top = pages.place(height);
        pages.text(QRectF(0, top, labels, height), text_of(figure.label), bold_font());
        pages.text(QRectF(value_left, top, value_width, height), text_of(figure.value),
                   body_font());
        pages.text(QRectF(meaning_left, top, meaning_width, height), said, body_font());
    }
}

// A chart as the window draws it, in the report's greys.
void chart_block(ReportPages& pages, const BarChartData& data, BarChart::Direction direction,
                 double height) {
    pages.skip(line_of(pages));
    const double top = pages.place(height);
    if (pages.painter() == nullptr)
        return;
    BarChart chart;
    chart.set_direction(direction);
    chart.show_chart(data);
    QPainter& painter = *pages.painter();
    painter.setFont(body_font());
    chart.paint(painter, QRectF(0, top, pages.width(), height), BarChart::print_colours());
}

void charts(ReportPages& pages, const SummaryFigures& figures) {
    if (!figures.has_jobs)
        return;
    const double line = line_of(pages);
    chart_block(pages, figures.hours_by_period, BarChart::Direction::columns,
                std::min(16 * line, pages.page_height() / 3));
    // A row a line high, as in the window; many recipes share a page's half, their labels
    // thinned as the window thins them.
    const double rows =
        3 * line + static_cast<double>(figures.hours_by_recipe.bars.size()) * line * 1.25;
    chart_block(pages, figures.hours_by_recipe, BarChart::Direction::rows,
                std::clamp(rows, 8 * line, pages.page_height() / 2));
}

// The table's header row: the columns' names in bold over a rule.
double header_row(ReportPages& pages, const ReportTable& table, const std::vector<double>& lefts,
                  const std::vector<double>& widths, double top, double height) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const auto& column = table.columns[i];
        pages.text(QRectF(lefts[i], top, widths[i], height), text_of(column.name), bold_font(),
                   (column.numbers ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (QPainter* painter = pages.painter()) {
        painter->setPen(QPen(Qt::black, pages.metrics(body_font()).lineWidth()));
        painter->drawLine(QPointF(0, top + height), QPointF(pages.width(), top + height));
    }
    return height;
}

// The table under its title, a row a line high; where it runs past a page it goes on at the top
// of the next, under its title marked "(continued)" and its header again.
void table_block(ReportPages& pages, const ReportTable& table) {
    heading(pages, table.title);
    const double line = line_of(pages);
    const double row_height = line * 1.2;
    const double gap = line / 2;
    double shares = 0;
    for (const auto& column : table.columns)
        shares += column.width;
    std::vector<double> lefts, widths;
    double left = 0;
    for (const auto& column : table.columns) {
        const double width = pages.width() * column.width / shares;
        lefts.push_back(left + (lefts.empty() ? 0 : gap));
        widths.push_back(width - (lefts.size() == 1 ? 0 : gap));
        left += width;
    }
    // A long name ("Stopped by operator") wraps within its column, the header row as tall as
    // its tallest name.
    double header_height = row_height;
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        header_height = std::max(header_height, pages.text_height(text_of(table.columns[i].name),
                                                                  bold_font(), widths[i]) +
                                                    row_height - line);
    header_row(pages, table, lefts, widths, pages.place(header_height), header_height);
    for (const auto& row : table.rows) {
        if (pages.room() < row_height) {
            pages.next_page();
            paragraph(pages, table.title + " (continued)", heading_font());
            header_row(pages, table, lefts, widths, pages.place(header_height), header_height);
        }
        const double top = pages.place(row_height);
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
            const QString cell =
                pages.metrics(body_font()).elidedText(text_of(row[i]), Qt::ElideRight, widths[i]);
            pages.text(QRectF(lefts[i], top, widths[i], row_height), cell, body_font(),
                       (table.columns[i].numbers ? Qt::AlignRight : Qt::AlignLeft) |
                           Qt::AlignVCenter);
        }
    }
}

void left_out_block(ReportPages& pages, const std::vector<std::string>& lines) {
    heading(pages, "Jobs left out");
    for (std::size_t i = 0; i < lines.size(); ++i)
        paragraph(pages, lines[i], body_font(), i == 0 ? 0 : line_of(pages));
}

// The whole report, once: counting its pages without a painter, drawing them with one.
int lay_out(const ReportContent& content, QPagedPaintDevice& device, QPainter* painter,
            int pages_counted) {
    ReportPages pages(device, painter, pages_counted);
    title_block(pages, content);
    figure_block(pages, content.figures);
    charts(pages, content.figures);
    table_block(pages, content.by_recipe);
    table_block(pages, content.by_status);
    if (content.by_recipe_and_status)
        table_block(pages, *content.by_recipe_and_status);
    left_out_block(pages, content.left_out);
    pages.finish();
    return pages.page();
}

} // namespace

void draw_report(const ReportContent& content, QPagedPaintDevice& device) {
    const int pages = lay_out(content, device, nullptr, 0);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("the report's pages could not be started");
    painter.setRenderHint(QPainter::Antialiasing);
    lay_out(content, device, &painter, pages);
    if (!painter.end())
        throw std::runtime_error("the report's pages could not be finished");
}

QPageLayout report_page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void write_report_pdf(const ReportContent& content, const std::string& path) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(report_page_layout());
        writer.setResolution(300);
        writer.setTitle(QString::fromStdString(content.subtitle));
        writer.setCreator(QString::fromStdString(content.title));
        try {
            draw_report(content, writer);
        } catch (const std::runtime_error& error) {
            throw FileError("cannot write", path, error.what(),
                            std::make_error_code(std::errc::io_error));
        }
    }
    WholeFile file(path);
    file.write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    file.put_in_place();
}

} // namespace logger
