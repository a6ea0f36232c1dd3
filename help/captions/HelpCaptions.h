#pragma once

// The captions the help names, written into its pages when the help is built: a page says
// {{frmEssaiMemCpu.xpcmdbutton1}} where it names a control, and each language's copy gets
// that control's caption as its window shows it (the French from the form descriptions,
// another language from its language file), the access-key "&" removed. A control's tool
// tip is {{Form.Control.ToolTipText}}; a text the program composes is {{Texts.Key|figure|...}},
// its %1, %2 ... given the figures (plain text).

#include "lang/ProfileDocument.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace helpcaptions {

// The text of a name as above; nullopt when there is none.
using Captions = std::function<std::optional<std::string>(std::string_view name)>;

Captions frenchCaptions();
Captions fileCaptions(const lang::ProfileDocument& languageFile);

// A caption as the help writes it: "&" markers gone ("&&" is one "&"), blanks around it
// dropped, HTML's special characters escaped.
std::string asHelpText(std::string_view caption);

struct Result {
    std::string page;
    std::vector<std::string> unknown; // the names that have no caption
};
// The page with every {{name}} replaced.
Result fillIn(std::string_view page, const Captions& captions);

} // namespace helpcaptions
