#pragma once

#include <QAbstractButton>

// The picture button of the main window: a rounded face with a vertical gradient and its
// caption, the "&" mnemonic underlined, in the shared palette. A button given an icon shows
// the icon in place of the caption; the caption stays its accessible name.
class ButtonPlus : public QAbstractButton {
    Q_OBJECT

public:
    explicit ButtonPlus(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    enum class Look { Normal, Hover, Pressed, Disabled };

    // The face of a captioned button `size` logical pixels large, as the button paints it in
    // `look` under its caption.
    static void paintFace(QPainter& painter, const QSizeF& size, Look look);
    // The colour of the caption on the face.
    static QColor captionColour(bool enabled);
    // The colour of the dotted focus ring, inside the face or round a picture.
    static QColor focusColour(bool picture);
    // The picture of a button given `icon`, as the button paints it in `area` in `look`, `lit`
    // while the mouse is over it.
    static void paintPicture(QPainter& painter, const QRect& area, const QIcon& icon, Look look, bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Look look() const;
    void paintCaption(QPainter& painter) const;
    void paintFocus(QPainter& painter) const;
};
