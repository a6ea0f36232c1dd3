#pragma once

// The Qt windows' and controls' side of LanguageChange: a subscription that ends when the
// window or control is deleted.

#include <functional>

class QObject;
class QWidget;

namespace lang {

// From now on, each change of language translates `window` from the new file, then runs
// `retranslated` (for the texts the window composes itself), until the window is deleted.
void followLanguageChanges(QWidget* window, std::function<void()> retranslated = {});

// From now on, each change of the run-time texts in force runs `retranslate`, until
// `receiver` is deleted.
void followTextChanges(QObject* receiver, std::function<void()> retranslate);

} // namespace lang
