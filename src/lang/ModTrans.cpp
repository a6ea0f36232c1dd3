#include "ModTrans.h"

#include "lang/LanguageChange.h"
#include "lang/LanguageFolders.h"
#include "lang/PrivateProfile.h"
#include "lang/ProfileBatch.h"
#include "lang/ProfileStore.h"
#include "lang/RunTimeTexts.h"
#include "platform/DebugLog.h"
#include "platform/Desktop.h"
#include "runtime/Utf8Path.h"
#include "settings/Language.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#ifndef _WIN32
#include "platform/file/linux/Ownership.h"
#endif

namespace ModTrans {

namespace {
std::string g_langFile;

// The one place that changes the language file in use.
void useLanguageFile(const std::string& file)
{
    g_langFile = file;
}

// Values are read whole: none is longer than the part of the file that is read.
constexpr std::size_t kLangBufferSize = lang::ProfileStore::kMaxFileBytes + 1;

void debugLog(const std::string& message)
{
    platform::debugLog(platform::LogChannel::Lang, message);
}

// "Name" for a plain control, "Name(3)" for element 3 of a control array.
std::string keyBase(const lang::ControlList& window, std::size_t control)
{
    const std::string name = window.name(control);
    if (const std::optional<int> index = window.index(control))
        return name + "(" + std::to_string(*index) + ")";
    return name;
}

const char* statusName(lang::ProfileStore::Status status)
{
    switch (status) {
    case lang::ProfileStore::Status::Ok: return "read";
    case lang::ProfileStore::Status::Missing: return "missing";
    case lang::ProfileStore::Status::Truncated: return "too long, read in part";
    case lang::ProfileStore::Status::NotAFile: return "not a file";
    case lang::ProfileStore::Status::Unreadable: return "unreadable";
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new status is not handled.
    return "";
}

// The exports rewrite the file in place through a temporary beside it: a folder another
// user owns could hold a link or a file of theirs there, and root writing into it writes for
// them. The export is skipped, said once per folder on standard error.
bool mayExportInto(const std::string& file)
{
#ifdef _WIN32
    (void)file;
    return true;
#else
    const std::filesystem::path folder = runtime::utf8Path(file).parent_path();
    if (platform::file::isOwnFolder(folder.empty() ? "." : folder))
        return true;
    static std::string reported;
    if (std::exchange(reported, folder.string()) != folder.string())
        std::fprintf(stderr, "pelmar-free: %s is not this user's own folder: language texts not exported there\n",
                     folder.c_str());
    return false;
#endif
}

} // namespace

const std::string& LangFile()
{
    return g_langFile;
}

bool WriteLangValue(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value)
{
    return lang::writeProfileString(section, key, value, runtime::utf8Path(file));
}

std::string ReadLangValue(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& defaultValue)
{
    // The routine fills the buffer with a C string and returns its length: the buffer's
    // first n characters are the whole string it holds.
    return lang::readProfileString(section, key, defaultValue, kLangBufferSize, runtime::utf8Path(file));
}

void SaveFormTexts(const lang::ControlList& window, const std::string& file)
{
    if (!mayExportInto(file))
        return;
    lang::ProfileBatch batch(runtime::utf8Path(file));
    const std::string section = window.formName();
    int failed = 0;
    auto write = [&](const std::string& key, const std::string& value) {
        if (!batch.write(section, key, value))
            ++failed;
    };

    write("Form.Caption", window.formCaption());
    for (std::size_t control = 0; control < window.count(); ++control) {
        const std::string base = keyBase(window, control);
        if (const std::optional<std::string> caption = window.caption(control); caption && !caption->empty())
            write(base + ".Caption", *caption);
        if (const std::optional<std::string> tip = window.toolTip(control); tip && !tip->empty())
            write(base + ".ToolTipText", *tip);
    }
    if (!batch.commit() || failed > 0)
        debugLog("export of " + section + " into " + file + " incomplete: " + std::to_string(failed) +
                 " texts not written");
}

void SaveRunTimeTexts(const std::string& file)
{
    if (!mayExportInto(file))
        return;
    // A text that starts or ends with a blank, or that a pair of quotes encloses, is written
    // inside quotes, so that it reads back whole.
    lang::ProfileBatch batch(runtime::utf8Path(file));
    bool written = true;
    for (const lang::TextEntry& entry : lang::textTable())
        written = batch.write(lang::kTextsSection, entry.key, lang::valueReadingBackAs(entry.french)) && written;
    if (!batch.commit() || !written)
        debugLog("export of the run-time texts into " + file + " incomplete");
}

void TranslateForm(lang::ControlList* window, const std::string& file)
{
    useLanguageFile(file);
    const lang::ProfileStore::Snapshot snapshot = lang::ProfileStore::shared().load(runtime::utf8Path(file));
    const lang::ProfileDocument& document = *snapshot.document;
    if (lang::loadTexts(document))
        lang::LanguageChange::instance().textsChanged();
    if (!window)
        return;
    const std::string section = window->formName();
    if (snapshot.status != lang::ProfileStore::Status::Ok)
        debugLog("import of " + section + " from " + file + ": " + statusName(snapshot.status));
    auto read = [&](const std::string& key, const std::string& current) {
        return lang::readProfileString(document, section, key, current, kLangBufferSize);
    };

    window->setFormCaption(read("Form.Caption", window->formCaption()));
    for (std::size_t control = 0; control < window->count(); ++control) {
        const std::string base = keyBase(*window, control);
        if (const std::optional<std::string> caption = window->caption(control)) {
            const std::string text = read(base + ".Caption", *caption);
            if (text != *caption)
                window->setCaption(control, text);
        }
        if (const std::optional<std::string> tip = window->toolTip(control)) {
            const std::string text = read(base + ".ToolTipText", *tip);
            if (text != *tip)
                window->setToolTip(control, text);
        }
    }
}

std::string masterFile(const std::string& programFolder)
{
    return lang::languageFolders(programFolder).master();
}

std::string readLanguageSetting(platform::Desktop& desktop, const std::string& programFolder)
{
    return settings::read(desktop, settings::kLanguageFile, masterFile(programFolder));
}

void writeLanguageSetting(platform::Desktop& desktop, const std::string& path)
{
    settings::write(desktop, settings::kLanguageFile, path);
}

void translateAtLoad(lang::ControlList& window, platform::Desktop& desktop, const std::string& programFolder,
                     const std::function<bool()>& yield)
{
    SaveFormTexts(window, masterFile(programFolder));
    yield();
    useLanguageFile(readLanguageSetting(desktop, programFolder));
    if (!yield()) {
        debugLog("window deleted during its load; import skipped");
        return;
    }
    TranslateForm(&window, LangFile());
}

} // namespace ModTrans
