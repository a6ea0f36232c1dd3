#pragma once

#include <QWidget>

class QPainter;

// A frame shape: the outline of a rectangle, square-cornered or rounded, drawn over what
// lies beneath. Like a drawn line it takes no mouse input, so the controls it surrounds
// stay clickable.
class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool rounded READ rounded WRITE setRounded)

public:
    explicit Shape(QWidget* parent = nullptr);

    bool rounded() const { return m_rounded; }
    void setRounded(bool rounded);

    // The outline as the shape paints it in `size` logical pixels.
    static void paintOutline(QPainter& painter, const QSizeF& size, bool rounded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_rounded = false;
};
