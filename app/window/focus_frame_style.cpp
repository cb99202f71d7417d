/*
 * Paints the focus frame by letting the base style draw first and laying the frame over the
 * result, as a base drawn later would cover it. The base's own focus rectangle is the exception:
 * the frame takes its place.
 */
#include "window/focus_frame_style.h"

#include <QPainter>
#include <QStyleOption>

namespace logger {
namespace {

// drawRect below insets by 1, half of this width, so the two change together.
constexpr int frame_width = 2;

// Around the option's whole rectangle.
void draw_frame(const QStyleOption& option, QPainter& painter) {
    painter.save();
    QPen pen(option.palette.color(QPalette::Active, QPalette::Highlight), frame_width);
    // Mitred joins keep the corners square; the pen's default bevel would cut them off.
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the path: inset by half its width, the frame stays inside.
    painter.drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

bool focused(const QStyleOption& option) {
    // A disabled control gets no frame, even if its state still carries the focus flag.
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Enabled);
}

} // namespace

FocusFrameStyle::FocusFrameStyle(const QString& base) : QProxyStyle(base) {}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    // The request itself asks for a focus mark, so the state is not tested here.
    if (element == PE_FrameFocusRect) {
        draw_frame(*option, *painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && focused(*option))
        draw_frame(*option, *painter);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && focused(*option))
        draw_frame(*option, *painter);
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Other complex controls stay as the base style draws them.
    if ((control == CC_ComboBox || control == CC_SpinBox) && focused(*option))
        draw_frame(*option, *painter);
}

} // namespace logger
