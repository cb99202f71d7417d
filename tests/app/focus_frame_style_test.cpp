// The frame around the focused control, drawn by the style into an image: the highlight colour
// all round a focused button, list and field, and nowhere on one without the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <memory>

#include "window/focus_frame_style.h"

namespace logger {
namespace {

// The share of a rectangle's edge, one pixel in, that is drawn in the highlight colour.
double framed_share(const QImage& image, const QColor& highlight) {
    int framed = 0, edge = 0;
    const QRect inner = image.rect().adjusted(1, 1, -1, -1);
    for (int x = inner.left(); x <= inner.right(); ++x)
        for (const int y : {inner.top(), inner.bottom()}) {
            ++edge;
            framed += image.pixelColor(x, y) == highlight;
        }
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (const int x : {inner.left(), inner.right()}) {
            ++edge;
            framed += image.pixelColor(x, y) == highlight;
        }
    return static_cast<double>(framed) / edge;
}

enum class Kind { button, list, field };

QImage drawn(FocusFrameStyle& style, Kind kind, bool focus) {
    QImage image(120, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QStyle::State state =
        QStyle::State_Enabled | (focus ? QStyle::State_HasFocus : QStyle::State_None);
    switch (kind) {
    case Kind::button: {
        QStyleOptionButton option;
        option.rect = image.rect();
        option.state = state;
        option.text = "Collect print logs";
        style.drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
        break;
    }
    case Kind::list: {
        QStyleOptionComboBox option;
        option.rect = image.rect();
        option.state = state;
        style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, nullptr);
        break;
    }
    case Kind::field: {
        QStyleOptionFrame option;
        option.rect = image.rect();
        option.state = state;
        option.lineWidth = 1;
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, nullptr);
        break;
    }
    }
    return image;
}

TEST(FocusFrameStyle, FramesTheFocusedControlAllRoundInTheHighlightColour) {
    int argc = 1;
    char name[] = "focus_frame_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    for (const char* base : {"fusion", "windows"}) {
        FocusFrameStyle style{QString(base)};
        const QColor highlight =
            QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        for (const Kind kind : {Kind::button, Kind::list, Kind::field}) {
            EXPECT_EQ(framed_share(drawn(style, kind, true), highlight), 1.0)
                << base << " " << static_cast<int>(kind);
            EXPECT_LT(framed_share(drawn(style, kind, false), highlight), 0.2)
                << base << " " << static_cast<int>(kind);
        }
    }
}

} // namespace
} // namespace logger
