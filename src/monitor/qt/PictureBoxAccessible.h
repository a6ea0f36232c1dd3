#pragma once

#include <QAccessibleWidget>

class PictureBox;

// A drawing surface is a graphic to assistive technology; one that stands for a level
// meter is a progress bar whose current value is the percentage it shows.
class PictureBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PictureBoxAccessible(QWidget* widget);

    // Registers the factory once; every surface calls it when it is made.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    PictureBox* box() const;
};
