#pragma once

#include <QAccessibleWidget>

class XP_ProgressBar;

// Assistive technology sees the bar as a progress bar whose current value is its position.
class XP_ProgressBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit XP_ProgressBarAccessible(QWidget* widget);

    // Registers the factory once; every bar calls it when it is made.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    XP_ProgressBar* bar() const;
};
