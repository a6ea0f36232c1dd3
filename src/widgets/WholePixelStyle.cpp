/*
 * Takes over styled panel frames and horizontal slider ticks when the paint device's ratio is not
 * 1, and hands every other call to the base style unchanged. Logical edges go through toDevice,
 * and fillDeviceRect then paints the resulting integers with the ratio cancelled. For a slider the
 * base style first draws all but the ticks, and the marks follow on top. drawInWholePixels shares
 * one such style among several widgets.
 */
#include "WholePixelStyle.h"

#include <QFrame>
#include <QPaintDevice>
#include <QPainter>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

qreal ratioOf(const QPainter* painter)
{
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

// Callers round edges, not lengths, so that neighbouring rectangles meet. Halves go away from
// zero: 5 at ratio 1.5 is 7.5 and gives 8.
int toDevice(qreal logical, qreal ratio)
{
    return int(std::lround(logical * ratio));
}

// 1.75 gives 1 and 2 gives 2; the minimum keeps a line visible at ratios below 1.
int lineWidth(qreal ratio)
{
    return std::max(1, int(std::floor(ratio)));
}

// Fusion's outline of a panel: the window colour, darker.
QColor outlineOf(const QPalette& palette)
{
    return palette.window().color().darker(140);
}

// A rectangle in device pixels from the painter's origin.
void fillDeviceRect(QPainter* painter, qreal ratio, const QRect& device, const QColor& colour)
{
    painter->save();
    // The scale applies before the existing transform, so the painter's translation stays in
    // logical pixels: at ratio 1.5, device 15 becomes logical 10 and lands on 15 again.
    painter->setTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio) * painter->worldTransform());
    painter->fillRect(device, colour);
    painter->restore();
}

} // namespace

void WholePixelStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const qreal ratio = ratioOf(painter);
    if (element != CE_ShapedFrame || !frame || frame->frameShape != QFrame::StyledPanel
        || ratio == 1.0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The four sides, each on whole device pixels inside the frame's rectangle.
    const QRect r = option->rect;
    const int left = toDevice(r.x(), ratio), top = toDevice(r.y(), ratio);
    // Uses x + width because QRect::right() is one less. A width of 101 from 0 at ratio 1.5 ends
    // at 152, so the right line fills column 151.
    const int right = toDevice(r.x() + r.width(), ratio), bottom = toDevice(r.y() + r.height(), ratio);
    const int w = lineWidth(ratio);
    const QColor colour = outlineOf(option->palette);
    fillDeviceRect(painter, ratio, QRect(left, top, right - left, w), colour);
    fillDeviceRect(painter, ratio, QRect(left, bottom - w, right - left, w), colour);
    fillDeviceRect(painter, ratio, QRect(left, top, w, bottom - top), colour);
    fillDeviceRect(painter, ratio, QRect(right - w, top, w, bottom - top), colour);
}

void WholePixelStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const qreal ratio = ratioOf(painter);
    if (control != CC_Slider || !slider || !(slider->subControls & SC_SliderTickmarks)
        || slider->orientation != Qt::Horizontal || ratio == 1.0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider rest(*slider);
    // Without this the base style would draw its own ticks under these.
    rest.subControls &= ~SC_SliderTickmarks;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);

    // The marks where the base style puts them, each one as wide as the others and as long
    // as its kind.
    const QRect r = slider->rect;
    const int tickSize = proxy()->pixelMetric(PM_SliderTickmarkOffset, slider, widget);
    const int length = proxy()->pixelMetric(PM_SliderLength, slider, widget);
    int interval = slider->tickInterval > 0 ? slider->tickInterval : slider->singleStep;
    // Marks under 3 logical pixels apart give way to the page step, even for an explicit tick
    // interval. With 0 to 100 over 200 pixels, a step of 1 gives 2 pixels, so a page step of 10 is
    // used.
    if (interval > 0 && sliderPositionFromValue(slider->minimum, slider->maximum, interval, r.width() - length)
                                - sliderPositionFromValue(slider->minimum, slider->maximum, 0, r.width() - length)
                            < 3)
        interval = slider->pageStep;
    // A zero step would keep the loop below from ending.
    interval = std::max(interval, 1);
    const QColor colour = slider->palette.highlight().color().darker(140);
    const int w = lineWidth(ratio);
    // The wider type lets the last addition pass the int range without overflow.
    for (long long v = slider->minimum; v <= slider->maximum; v += interval) {
        const int value = int(v);
        // Placed in device pixels from the exact fraction, so that the spaces differ by one
        // device pixel at most.
        const double span = slider->maximum > slider->minimum ? double(slider->maximum - slider->minimum) : 1.0;
        double fraction = double(value - slider->minimum) / span;
        if (slider->upsideDown)
            fraction = 1.0 - fraction;
        // Half a handle in from each end. With width 101, length 11, range 0 to 100, interval 10
        // and ratio 1.25, marks fall at 6, 18, 29 and 40.
        const double pos = r.x() + length / 2 + fraction * (r.width() - length);
        // Marks at the two ends of the range are one row longer, at their outer end.
        const int extra = value == slider->minimum || value == slider->maximum ? 1 : 2;
        const auto mark = [&](int first, int last) { // logical rows, both included
            const int x = toDevice(pos, ratio);
            const int y = toDevice(first, ratio);
            fillDeviceRect(painter, ratio, QRect(x, y, w, toDevice(last + 1, ratio) - y), colour);
        };
        if (slider->tickPosition & QSlider::TicksAbove)
            mark(r.top() + extra, r.top() + tickSize);
        if (slider->tickPosition & QSlider::TicksBelow)
            mark(r.bottom() - tickSize, r.bottom() - extra);
    }
}

namespace widgets {

void drawInWholePixels(QObject* owner, std::initializer_list<QWidget*> widgets)
{
    if (widgets.size() == 0)
        return;
    // The first widget's style name decides the base for all. A new instance is made because
    // QProxyStyle takes ownership of its base.
    auto* style = new WholePixelStyle(QStyleFactory::create((*widgets.begin())->style()->name()));
    // setStyle takes no ownership, so this parent is what frees the style.
    style->setParent(owner);
    for (QWidget* widget : widgets)
        widget->setStyle(style);
}

} // namespace widgets
