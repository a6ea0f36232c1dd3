#pragma once

#include <functional>
#include <string>

// The help that "EN" and "FR" open: Help/EnHlp.chm or Help/Hlp.chm in the program folder.
// Where nothing opens compiled help and the same pages stand beside it as HTML
// (Help/en/index.html, Help/fr/index.html), those are opened instead.
enum class HelpLanguage { French, English };

std::string compiledHelp(const std::string& programFolder, HelpLanguage language);
std::string helpPages(const std::string& programFolder, HelpLanguage language);

std::string helpFile(const std::string& programFolder, HelpLanguage language,
                     const std::function<bool(const std::string& path)>& canOpen,
                     const std::function<bool(const std::string& path)>& exists);
