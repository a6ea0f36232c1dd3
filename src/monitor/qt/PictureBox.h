#pragma once

#include "monitor/Canvas.h"
#include "monitor/DrawingSurface.h"
#include "runtime/Color.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>

// A drawing surface on screen. It keeps its picture in a canvas of its own (see Canvas.h),
// so what was drawn stays when the surface is covered and uncovered, and shows it one to
// one, without smoothing. The picture has the screen's device pixels (the widget's size
// times its device-pixel ratio), fitted at each Scale and Cls. While the surface is hidden
// (or its window is), what is drawn on it is kept and drawn when it shows.
//
// A surface can stand for a level meter (the monitor's usage boxes): it then tells
// assistive technology the percentage it last showed.
class PictureBox : public QWidget, public DrawingSurface {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)

public:
    explicit PictureBox(runtime::SystemColors colors, QWidget* parent = nullptr);

    // Setting the background erases the picture to it.
    std::uint32_t BackColor() const { return m_canvas.backColor(); }
    void setBackColor(std::uint32_t color);

    void Scale(double width, double height) override;
    void Cls() override;
    void Line(double x1, double y1, double x2, double y2, std::uint32_t color) override;
    void Box(double x1, double y1, double x2, double y2, std::uint32_t color) override;

    // A copy of the picture at the surface's current size, in device pixels.
    QImage image();

    // The level the surface shows as a meter; nullopt while it shows none.
    bool isMeter() const { return m_isMeter; }
    void setMeter(bool meter) { m_isMeter = meter; }
    std::optional<std::int32_t> level() const { return m_level; }
    void setLevel(std::optional<std::int32_t> level);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitImage();
    void prepareDrawing();
    void scheduleRepaint();

    Canvas m_canvas;
    bool m_repaintPending = false;
    bool m_isMeter = false;
    std::optional<std::int32_t> m_level;
};
