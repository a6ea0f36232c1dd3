#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events the watched widgets get.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::initializer_list<QWidget*> widgets)
    {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }

    int paints = 0;

    // Delivers what is pending (repaint requests among it) and gives the paints since the
    // last call.
    int settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        const int counted = paints;
        paints = 0;
        return counted;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
