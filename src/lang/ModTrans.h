#pragma once

// The translation module: every window writes its built-in texts into the master language
// file and takes its texts from the chosen one. It knows no particular window: it walks a
// window's controls through a ControlList, which each front-end gives for its windows
// (lang/qt/QtModTrans.h for the Qt windows).
//
// Section: the window's name. Keys: "Form.Caption" for the window's own caption, then
// name + ".Caption" / ".ToolTipText" for a plain control and name + "(" + index + ")" +
// ".Caption" / ".ToolTipText" for an element of a control array. Texts and paths are UTF-8.

#include "lang/ControlList.h"

#include <functional>
#include <string>

namespace platform {
class Desktop;
}

namespace ModTrans {

// The full path of the language file in use; empty until the first window loads. Every
// import sets it (the load step's and the language choice's among them), and the load step
// once it has read the setting.
const std::string& LangFile();

// One write of the profile routine; the result is the routine's success flag.
bool WriteLangValue(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value);
// One read: the whole value, without the blanks around it and one pair of enclosing
// quotes; `defaultValue` when the file, the section or the key is missing.
std::string ReadLangValue(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& defaultValue);

// Export: the window's caption (even empty) and every non-empty caption and tool tip of its
// controls, in the window's control order. Keys are never deleted. The file is written
// once, atomically, and ends as the writes one by one would leave it. Skipped, with a line
// on standard error, when the file's folder is not a folder the effective user owns (root
// included): nothing is written where another user could redirect it.
void SaveFormTexts(const lang::ControlList& window, const std::string& file);
// Export of the table of run-time texts (lang/RunTimeTexts.h), in French, into its own
// section. The main window does it at start, before its own export. Skipped as SaveFormTexts.
void SaveRunTimeTexts(const std::string& file);
// Import: every caption and tool tip read with its current text as the default, so a
// missing key changes nothing and an empty value empties the text; only texts that change
// are set. Sets LangFile, and the run-time texts in force to those of the file (French
// where it gives none); when those change, LanguageChange's textsChanged is told. No
// window: only LangFile and the run-time texts.
void TranslateForm(lang::ControlList* window, const std::string& file);

// What every window does at the start of its load: export into the master file, yield,
// LangFile from the setting "FILES" / "LNG" of `desktop` (default: that master file),
// yield, import from LangFile. `yield` runs the front-end's event loop once and says whether the window
// is still open; the import is skipped when it was closed meanwhile.
void translateAtLoad(lang::ControlList& window, platform::Desktop& desktop, const std::string& programFolder,
                     const std::function<bool()>& yield);

// The master Francais.lng: in programFolder + "/Lang", or in the user's language folder
// when the program runs installed or that folder cannot be written (LanguageFolders.h).
std::string masterFile(const std::string& programFolder);

// The language choice of the per-user settings (settings::kLanguageFile): the path of the
// chosen language file, the master file while none has been chosen.
std::string readLanguageSetting(platform::Desktop& desktop, const std::string& programFolder);
void writeLanguageSetting(platform::Desktop& desktop, const std::string& path);

} // namespace ModTrans
