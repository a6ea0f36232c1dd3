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

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintFace(QPainter& painter) const;
    void paintCaption(QPainter& painter) const;
    void paintIcon(QPainter& painter) const;
    void paintFocus(QPainter& painter) const;
};
