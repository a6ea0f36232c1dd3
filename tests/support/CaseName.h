#pragma once

#include <cctype>
#include <string>

// A test name from a case's rule: its words run together, each begun with a capital
// ("a lone CR ends lines" -> "ALoneCREndsLines"), other characters left out.
inline std::string caseName(const std::string& rule)
{
    std::string name;
    bool capital = true;
    for (const char c : rule) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            capital = false;
        } else {
            capital = true;
        }
    }
    return name;
}
