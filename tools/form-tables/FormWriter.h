#pragma once

// Writes the description of a Qt window (src/forms/Form.h) as C++ source: the window's
// controls as the translation walk meets them (runtime::controls), each with its kind,
// name, index, parent, geometry, texts, visibility, enabled state, font, colours and cursor.

#include <QString>

#include <string>

class QWidget;

namespace formtables {

// The source of `src/forms/<window's name>Form.cpp`, defining forms::<name>Form().
std::string formSource(QWidget* window);

} // namespace formtables
