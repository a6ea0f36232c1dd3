#pragma once

// The language list File1 of the main window's "Les Langues" frame, as a Qt list widget:
// the names it shows and the one selected. Which names, and what a choice does, is the
// main window's presenter's.

#include <string>
#include <vector>

class QListWidget;

namespace lang {

// Shows `names` in this order; the selected name stays selected while it is listed.
void showLanguageNames(QListWidget* File1, const std::vector<std::string>& names);

// The selected name (UTF-8); empty when none is.
std::string selectedLanguageName(const QListWidget* File1);

} // namespace lang
