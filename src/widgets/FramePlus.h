#pragma once

#include <QGroupBox>

class QPainter;

// The framed panel with a caption: a light rounded card with its title in bold at the top
// left, in the shared palette. The card can start some pixels below the top of the widget
// (bodyTop); that strip is left to the controls behind it: it is neither painted nor does
// it take the mouse, so a panel may overlap the foot of the buttons above it.
class FramePlus : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int bodyTop READ bodyTop WRITE setBodyTop)

public:
    explicit FramePlus(QWidget* parent = nullptr);

    int bodyTop() const { return m_bodyTop; }
    void setBodyTop(int pixels);

    // The card, in widget coordinates.
    QRect bodyRect() const;

    // Where a panel `width` pixels wide whose card starts `cardTop` pixels down puts its
    // title, in a font `titleHeight` pixels high.
    static QRect titleArea(int width, int cardTop, int titleHeight);
    // The card and the accent bar in front of the title, as the panel paints them under
    // its title, in `size` logical pixels.
    static void paintCard(QPainter& painter, const QSizeF& size, int cardTop, int titleHeight, bool enabled);
    static QColor titleColour(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QColor paperColour();
    void updateMask();

    int m_bodyTop = 0;
};
