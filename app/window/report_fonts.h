#pragma once

#include <QFont>

namespace logger {

// The report's font at a size in points, bold or not: the window's font family, so that the
// paper reads as the screen does. Latin text is laid out unshaped, its letters apart rather
// than joined in ligatures ("fi" as one glyph), so that the PDF's text is found and copied
// letter by letter.
inline QFont report_font(double points, bool bold = false) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace logger
