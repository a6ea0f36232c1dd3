#include "HelpFile.h"

std::string helpFile(const std::string& programFolder, HelpLanguage language,
                     const std::function<bool(const std::string&)>& canOpen,
                     const std::function<bool(const std::string&)>& exists)
{
    const bool english = language == HelpLanguage::English;
    const std::string compiled = programFolder + (english ? "/Help/EnHlp.chm" : "/Help/Hlp.chm");
    const std::string pages = programFolder + (english ? "/Help/en/index.html" : "/Help/fr/index.html");
    return canOpen(compiled) || !exists(pages) ? compiled : pages;
}
