#pragma once

#include <QAccessibleWidget>

class FramePlus;

// Assistive technology sees a framed panel as a grouping named by its own title. (Qt's
// stock name for a group box inside another one would be the outer box's title.)
class FramePlusAccessible : public QAccessibleWidget {
public:
    explicit FramePlusAccessible(QWidget* widget);

    // Registers the factory once; every panel calls it when it is made.
    static void install();

    QString text(QAccessible::Text t) const override;

private:
    FramePlus* frame() const;
};
