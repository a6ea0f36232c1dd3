#pragma once

#include <string>
#include <string_view>

// The maker's addresses, kept in this one place: the "A propos :" links and the tray menu.
namespace links {

inline constexpr const char* kHomePage = "https://www.pelmarfree.example/";
inline constexpr const char* kDownloadPage = "https://www.pelmarfree.example/telechargement/";
inline constexpr const char* kMailAddress = "contact@pelmarfree.example";

// The mailto: link of a new mail to the maker with this subject (UTF-8), percent-encoded:
// "mailto:contact@pelmarfree.example?subject=remarques%20sur%20Pelmar%20Free".
std::string mailLink(std::string_view subject);

} // namespace links
