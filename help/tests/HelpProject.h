#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace helpcheck {

// One entry of a contents (.hhc) or index (.hhk) file: its shown name and the page it opens.
struct SitemapEntry {
    std::string name;
    std::string local;
};

// The entries of a sitemap file, in file order, names decoded from its code page (cp1252).
std::vector<SitemapEntry> sitemapEntries(std::string_view cp1252Text);

// The lines of the [FILES] section of a help project (.hhp).
std::vector<std::string> projectFiles(std::string_view hhp);

std::string cp1252ToUtf8(std::string_view text);

} // namespace helpcheck
