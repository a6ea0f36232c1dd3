#pragma once

#include <QAccessibleWidget>

// The monitor is a group to assistive technology; its two usage boxes inside are the
// meters whose values are the processor load and the free memory. Its description reads
// both figures as the labels show them.
class aiMemCpuAccessible : public QAccessibleWidget {
public:
    explicit aiMemCpuAccessible(QWidget* widget);

    // Registers the factory once; every monitor calls it when it is made.
    static void install();

    QString text(QAccessible::Text t) const override;
};
