#pragma once

// The freedesktop.org files behind two desktop services: the autostart entry that starts
// the program at login, and the list of recently used documents (XBEL) that the desktop's
// programs share. Plain C++ over the program's file layer; the folders are handed in.

#include "platform/Desktop.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::xdg {

inline constexpr const char* kAutostartFileName = "pelmar-free.desktop";
inline constexpr const char* kRecentListFileName = "recently-used.xbel";

// `program` as one argument of a desktop entry's Exec key: quoted, with '"', '`', '$' and
// '\' escaped by a backslash inside the quotes, '%' doubled, then every backslash escaped
// once more, as the string rules of the file ask ("\\$" in the file is a quoted "$"). nullopt for a path a desktop entry cannot hold: not
// absolute, not UTF-8, or holding a control character.
std::optional<std::string> execArgument(std::string_view program);

// The whole autostart entry that starts `program` under the name `application`.
std::optional<std::string> autostartEntry(std::string_view application, std::string_view program);

// Writes the entry into `folder` (made when missing), atomically; a file that already
// holds these bytes is left as it is. Refused (Replaceable, the program as location) when
// another user could replace the program, which every login would then start. Removes it when `launch` is false; no entry is not
// an error. The outcome's location is the entry's path.
DesktopOutcome setAutostart(const std::filesystem::path& folder, bool launch, std::string_view application,
                            std::string_view program);

// Whether `bytes` are an XBEL document: well-formed XML whose root element is "xbel".
bool isRecentList(std::string_view bytes);
// The list without a single document, as the desktop's own programs write it.
extern const std::string_view kEmptyRecentList;

// Rewrites `folder`'s recently-used.xbel as the empty list, atomically. Only the list is
// written: no document it names is opened or touched. A list kept elsewhere through a link
// is rewritten there, the link kept, only when the link leads to a regular file of the
// user's own (else Unreadable, nothing touched); a dangling link is no list. A missing list is left missing; a
// list that cannot be read whole or does not parse is left as it is (Unreadable).
DesktopOutcome clearRecentList(const std::filesystem::path& folder);
// The same checks without writing: Done when a clean-up would succeed or find no list.
DesktopOutcome checkRecentList(const std::filesystem::path& folder);

} // namespace platform::xdg
