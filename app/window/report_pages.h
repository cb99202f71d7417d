#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace logger {

// The flow of a report down its pages: blocks go one under the other, and a block that does not
// fit the rest of a page starts the next. Each page ends with its footer, "page 2 of 3". The
// report is laid out twice: first without a painter, which only counts the pages, then with one,
// which draws them knowing their number.
class ReportPages {
  public:
    // Lays out on `device`'s page; `painter`, begun on the device, draws, none only measures.
    // `pages` is the number of pages that the measuring found, 0 while measuring.
    ReportPages(QPagedPaintDevice& device, QPainter* painter, int pages);

    QPainter* painter() const { return painter_; }
    const QPagedPaintDevice& device() const { return device_; }
    double width() const { return width_; }
    // The height that a page has for blocks, below the top and above the footer.
    double page_height() const { return bottom_; }
    // What is left of this page.
    double room() const { return bottom_ - y_; }
    // The page being laid out, from 1.
    int page() const { return page_; }

    // The top of a block `height` high: here, or on the next page where it does not fit here
    // (a block higher than a page starts a page and runs over its foot).
    double place(double height);
    // Space below the last block; none at the top of a page.
    void skip(double height);
    // Starts the next page.
    void next_page();
    // Ends the last page: its footer.
    void finish();

    // Fonts of the report, measured on its device.
    QFontMetricsF metrics(const QFont& font) const;
    // The height of `text` wrapped to `width` in `font`.
    double text_height(const QString& text, const QFont& font, double width) const;
    // Draws `text` wrapped in its rectangle, when drawing.
    void text(const QRectF& area, const QString& text, const QFont& font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) const;

  private:
    void footer() const;

    QPagedPaintDevice& device_;
    QPainter* painter_;
    int pages_;
    int page_ = 1;
    double width_;
    double bottom_; // where the footer's space begins
    double y_ = 0;
    QFont footer_font_;
};

} // namespace logger
