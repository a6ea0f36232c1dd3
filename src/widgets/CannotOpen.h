#pragma once

#include <string>

class QWidget;

namespace links {
class Opener;
}

namespace widgets {

// The message that nothing can open the target (CannotOpen of the run-time texts):
// non-modal, plain text, deleted when closed.
void tellCannotOpen(const std::string& target, QWidget* parent);

// Opens the target through the opener; when nothing opened it, the message says so over
// `parent`. Returns whether it was opened.
bool openOrTell(links::Opener& opener, const std::string& target, QWidget* parent);

} // namespace widgets
