/*
 * Builds the paths of the compiled and HTML help for a language and picks which of the two to
 * open.
 */
#include "HelpFile.h"

std::string compiledHelp(const std::string& programFolder, HelpLanguage language)
{
    return programFolder + (language == HelpLanguage::English ? "/Help/EnHlp.chm" : "/Help/Hlp.chm");
}

std::string helpPages(const std::string& programFolder, HelpLanguage language)
{
    return programFolder + (language == HelpLanguage::English ? "/Help/en/index.html" : "/Help/fr/index.html");
}

std::string helpFile(const std::string& programFolder, HelpLanguage language,
                     const std::function<bool(const std::string&)>& canOpen,
                     const std::function<bool(const std::string&)>& exists)
{
    const std::string compiled = compiledHelp(programFolder, language);
    const std::string pages = helpPages(programFolder, language);
    // The pages win only when compiled help cannot be opened and they exist; with neither usable,
    // the compiled path is still returned.
    return canOpen(compiled) || !exists(pages) ? compiled : pages;
}
