#pragma once

// The run-time texts (lang/RunTimeTexts.h) for the rooms that work in Qt strings.

#include "lang/RunTimeTexts.h"

#include <QString>
#include <QStringList>

namespace lang {

// The text in force for `id`, its "%1" .. "%9" replaced by `args`.
QString qText(Text id, const QStringList& args = {});

} // namespace lang
