#pragma once

#include <QProxyStyle>

namespace logger {

// The platform's style with a plain frame, two pixels wide in the highlight colour, around the
// control that has the keyboard's focus: buttons, lists, fields, date fields, tabs and the
// tables' current cell. Some styles mark the focus with a dotted line or a faint tint only, which
// an operator at the printer cannot find at a glance.
class FocusFrameStyle final : public QProxyStyle {
  public:
    // Over the style of that name ("fusion", "windowsvista"), as the command line chose it.
    explicit FocusFrameStyle(const QString& base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};

} // namespace logger
