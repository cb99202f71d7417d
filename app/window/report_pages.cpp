/*
 * Keeps a cursor, y_, that moves down the page in the device's units, and tells each block the top
 * where it goes. Without a painter the same steps are taken, but nothing is drawn and no device
 * page is started, so page breaks fall alike in both passes as long as the caller makes the same
 * calls.
 */
#include "window/report_pages.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

#include "window/report_fonts.h"

namespace logger {

ReportPages::ReportPages(QPagedPaintDevice& device, QPainter* painter, int pages)
    : device_(device), painter_(painter), pages_(pages), footer_font_(report_font(8)) {
    width_ = device.width();
    const QFontMetricsF footer = metrics(footer_font_);
    bottom_ = device.height() - 2 * footer.height();
}

double ReportPages::place(double height) {
    // With bottom_ at 960 and y_ at 900, a block of 100 exceeds the room of 60 and goes to the
    // next page. At y_ 0 there is no break, or a block higher than a page would leave an empty
    // page before it.
    if (y_ > 0 && height > room())
        next_page();
    const double top = y_;
    y_ += height;
    return top;
}

void ReportPages::skip(double height) {
    if (y_ > 0)
        y_ = std::min(y_ + height, bottom_);
}

void ReportPages::next_page() {
    // Drawn before newPage, after which the painter is on the new page, and before page_ moves on
    // to the next number.
    footer();
    if (painter_ != nullptr && !device_.newPage())
        throw std::runtime_error("the next page could not be started");
    ++page_;
    y_ = 0;
}

void ReportPages::finish() {
    footer();
}

void ReportPages::footer() const {
    if (painter_ == nullptr)
        return;
    const QFontMetricsF footer = metrics(footer_font_);
    text(QRectF(0, device_.height() - footer.height(), width_, footer.height()),
         QString("page %1 of %2").arg(page_).arg(pages_), footer_font_,
         Qt::AlignHCenter | Qt::AlignBottom);
}

QFontMetricsF ReportPages::metrics(const QFont& font) const {
    return QFontMetricsF(font, &device_);
}

double ReportPages::text_height(const QString& text, const QFont& font, double width) const {
    return metrics(font)
        .boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

void ReportPages::text(const QRectF& area, const QString& text, const QFont& font,
                       Qt::Alignment alignment) const {
    if (painter_ == nullptr)
        return;
    painter_->setFont(font);
    painter_->setPen(Qt::black);
    painter_->drawText(area, static_cast<int>(alignment.toInt()) | Qt::TextWordWrap, text);
}

} // namespace logger
