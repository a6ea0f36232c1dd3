#pragma once

// The maker's addresses, kept in this one place: the "A propos :" links and the tray menu.
namespace links {

inline constexpr const char* kHomePage = "https://www.pelmarfree.example/";
inline constexpr const char* kDownloadPage = "https://www.pelmarfree.example/telechargement/";
inline constexpr const char* kMailAddress = "contact@pelmarfree.example";

} // namespace links
