#pragma once

// Case-blind comparison of names, as the Windows registry and profile functions make it:
// the letters of ASCII, Latin-1 and the other Windows-1252 letters (š œ ž ÿ) match their
// capitals; nothing else changes (ß stays ß, and is not "SS").

#include <string>
#include <string_view>

namespace text {

// The lower-case partner of a Windows-1252 capital; any other character unchanged.
char32_t foldCharacter(char32_t c);

// The form in which two names are compared: UTF-8 with every character folded. Bytes that
// are not UTF-8 are kept as they are, so two different such names never compare equal.
std::string foldCase(std::string_view utf8);

// The capital of a Windows-1252 letter, the other way from foldCharacter; any other
// character unchanged.
char32_t upperCharacter(char32_t c);
// UTF-8 with every Windows-1252 letter in capitals (the machine's name on the Home panel);
// bytes that are not UTF-8 are kept as they are.
std::string upperCase(std::string_view utf8);

// foldCase(a) == foldCase(b), without making either (ASCII names compare in place).
bool equalFolded(std::string_view a, std::string_view b);

} // namespace text
