#include "PictureBox.h"

#include "PictureBoxAccessible.h"
#include "runtime/qt/QtPixels.h"

#include <QAccessible>
#include <QPainter>

PictureBox::PictureBox(runtime::SystemColors colors, QWidget* parent)
    : QWidget(parent), m_canvas(std::move(colors))
{
    PictureBoxAccessible::install();
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitImage();
    m_canvas.setOnChange([this] { scheduleRepaint(); });
}

void PictureBox::setBackColor(std::uint32_t color)
{
    prepareDrawing();
    m_canvas.setBackColor(color);
}

void PictureBox::Scale(double width, double height)
{
    prepareDrawing();
    m_canvas.Scale(width, height);
}

void PictureBox::Cls()
{
    prepareDrawing();
    m_canvas.Cls();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    m_canvas.Line(x1, y1, x2, y2, color);
}

void PictureBox::Box(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    m_canvas.Box(x1, y1, x2, y2, color);
}

QImage PictureBox::image()
{
    fitImage();
    m_canvas.setHeld(false);
    return runtime::imageOf(m_canvas.pixels()).copy();
}

// Once per batch of drawing (each begins with a Scale or a Cls), so that a graph's
// segments do not each ask for the screen's density. A surface nobody sees keeps its
// drawings until it is shown (or painted off screen).
void PictureBox::prepareDrawing()
{
    fitImage();
    m_canvas.setHeld(!isVisible());
}

void PictureBox::setLevel(std::optional<std::int32_t> level)
{
    if (level == m_level)
        return;
    m_level = level;
    if (m_isMeter && level) {
        QAccessibleValueChangeEvent event(this, *level);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::scheduleRepaint()
{
    // One repaint request per batch of drawing: asking for each of a graph's segments
    // costs more than drawing them.
    if (m_repaintPending)
        return;
    m_repaintPending = true;
    update();
}

void PictureBox::showEvent(QShowEvent*)
{
    fitImage();
    m_canvas.setHeld(false);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    fitImage();
    m_canvas.setHeld(false);
    m_repaintPending = false;
    QPainter painter(this);
    painter.drawImage(rect(), runtime::imageOf(m_canvas.pixels()));
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    fitImage();
}

void PictureBox::fitImage()
{
    // A hidden surface gets its resize event only when shown; it is drawn on before that.
    // The picture has the screen's device pixels.
    const qreal ratio = devicePixelRatioF();
    m_canvas.fit(qRound(width() * ratio), qRound(height() * ratio), ratio);
}
