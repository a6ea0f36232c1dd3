#pragma once

#include "runtime/Color.h"

#include <QPalette>

class QWidget;

// Gives a widget's palette role the colour value, resolved now through the table.
void setPaletteColor(QWidget& widget, QPalette::ColorRole role, runtime::Color color,
                     const runtime::SystemColors& colors);
