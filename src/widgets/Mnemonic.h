#pragma once

#include <QString>

// A caption as assistive technology reads it: the mnemonic marker removed, a doubled "&&"
// read as one "&".
QString withoutMnemonic(const QString& caption);
