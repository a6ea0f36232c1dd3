#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace helpcheck {

// What a help page holds and what is wrong with it. The check is strict where a CHM viewer's
// old engine and a browser could disagree: every element but the void ones is closed
// explicitly, attributes are quoted, every '&' starts a known entity.
struct HtmlReport {
    std::vector<std::string> problems; // empty when the page is sound
    std::string language;              // the lang attribute of <html>
    std::string title;
    std::vector<std::string> links;     // href of every <a>
    std::vector<std::string> resources; // href of <link>, src of any element
    std::set<std::string> ids;
};

HtmlReport checkHtml(std::string_view text);

bool isValidUtf8(std::string_view text);

} // namespace helpcheck
