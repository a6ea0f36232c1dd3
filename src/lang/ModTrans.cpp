#include "ModTrans.h"

#include "lang/LanguageChange.h"
#include "lang/LanguageFolders.h"
#include "lang/PrivateProfile.h"
#include "lang/ProfileBatch.h"
#include "lang/ProfileStore.h"
#include "lang/RunTimeTexts.h"
#include "platform/Desktop.h"
#include "runtime/qt/ControlAccess.h"
#include "settings/Language.h"
#include "runtime/qt/EventLoop.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QWidget>

#include <optional>

Q_LOGGING_CATEGORY(lcLang, "pelmar.lang", QtWarningMsg)

namespace ModTrans {

namespace {
QString g_langFile;

// The one place that changes the language file in use.
void useLanguageFile(const QString& file)
{
    g_langFile = file;
}
} // namespace

const QString& LangFile()
{
    return g_langFile;
}

namespace {

// Values are read whole: none is longer than the part of the file that is read.
constexpr std::size_t kLangBufferSize = lang::ProfileStore::kMaxFileBytes + 1;

std::string toStd(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString fromStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path toPath(const QString& file)
{
    const QByteArray utf8 = file.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

// "Name" for a plain control, "Name(3)" for element 3 of a control array.
QString keyBase(const QObject* control)
{
    const QString name = runtime::controlName(control);
    if (const std::optional<int> index = runtime::controlIndex(control))
        return name + QLatin1Char('(') + QString::number(*index) + QLatin1Char(')');
    return name;
}

// Menus, like menu items, have captions but no tool tips.
std::optional<QString> toolTipOf(const QObject* control)
{
    if (qobject_cast<const QMenu*>(control))
        return std::nullopt;
    return runtime::toolTipText(control);
}

// Texts from language files are shown as written, never as markup: anyone can edit them.
void showCaption(QObject* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setTextFormat(Qt::PlainText);
    runtime::setCaption(control, text);
}

void showToolTip(QObject* control, const QString& text)
{
    runtime::setToolTipText(control, Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text);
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
    return "";
}

} // namespace

bool WriteLangValue(const QString& file, const QString& section, const QString& key, const QString& value)
{
    return lang::writeProfileString(toStd(section), toStd(key), toStd(value), toPath(file));
}

QString ReadLangValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    // The routine fills the buffer with a C string and returns its length: the buffer's
    // first n characters are the whole string it holds.
    return fromStd(lang::readProfileString(toStd(section), toStd(key), toStd(defaultValue), kLangBufferSize,
                                           toPath(file)));
}

void SaveFormTexts(QWidget* window, const QString& file)
{
    if (!window)
        return;
    lang::ProfileBatch batch(toPath(file));
    const std::string section = toStd(window->objectName());
    int failed = 0;
    auto write = [&](const QString& key, const QString& value) {
        if (!batch.write(section, toStd(key), toStd(value)))
            ++failed;
    };

    write(QStringLiteral("Form.Caption"), window->windowTitle());
    for (QObject* control : runtime::controls(window)) {
        const QString base = keyBase(control);
        if (const std::optional<QString> caption = runtime::caption(control); caption && !caption->isEmpty())
            write(base + QStringLiteral(".Caption"), *caption);
        if (const std::optional<QString> tip = toolTipOf(control); tip && !tip->isEmpty())
            write(base + QStringLiteral(".ToolTipText"), *tip);
    }
    if (!batch.commit() || failed > 0)
        qCDebug(lcLang) << "export of" << window->objectName() << "into" << file << "incomplete:" << failed
                        << "texts not written";
}

void SaveRunTimeTexts(const QString& file)
{
    // A text that starts or ends with a blank, or that a pair of quotes encloses, is written
    // inside quotes, so that it reads back whole.
    lang::ProfileBatch batch(toPath(file));
    bool written = true;
    for (const lang::TextEntry& entry : lang::textTable())
        written = batch.write(lang::kTextsSection, entry.key, lang::valueReadingBackAs(entry.french)) && written;
    if (!batch.commit() || !written)
        qCDebug(lcLang) << "export of the run-time texts into" << file << "incomplete";
}

void TranslateForm(QWidget* window, const QString& file)
{
    useLanguageFile(file);
    const lang::ProfileStore::Snapshot snapshot = lang::ProfileStore::shared().load(toPath(file));
    const lang::ProfileDocument& document = *snapshot.document;
    if (lang::loadTexts(document))
        emit lang::LanguageChange::instance().textsChanged();
    if (!window)
        return;
    if (snapshot.status != lang::ProfileStore::Status::Ok)
        qCDebug(lcLang) << "import of" << window->objectName() << "from" << file << ":" << statusName(snapshot.status);
    const std::string section = toStd(window->objectName());
    auto read = [&](const QString& key, const QString& current) {
        return fromStd(lang::readProfileString(document, section, toStd(key), toStd(current), kLangBufferSize));
    };

    window->setWindowTitle(read(QStringLiteral("Form.Caption"), window->windowTitle()));
    for (QObject* control : runtime::controls(window)) {
        const QString base = keyBase(control);
        if (const std::optional<QString> caption = runtime::caption(control)) {
            const QString text = read(base + QStringLiteral(".Caption"), *caption);
            if (text != *caption)
                showCaption(control, text);
        }
        if (const std::optional<QString> tip = toolTipOf(control)) {
            const QString text = read(base + QStringLiteral(".ToolTipText"), *tip);
            if (text != *tip)
                showToolTip(control, text);
        }
    }
}

QString masterFile(const QString& programFolder)
{
    return lang::languageFolders(programFolder).master();
}

QString readLanguageSetting(const QString& programFolder)
{
    return fromStd(settings::read(platform::Desktop::instance(), settings::kLanguageFile, toStd(masterFile(programFolder))));
}

void writeLanguageSetting(const QString& path)
{
    settings::write(platform::Desktop::instance(), settings::kLanguageFile, toStd(path));
}

void translateAtLoad(QWidget* window, const QString& programFolder)
{
    const QPointer<QWidget> guard(window);
    SaveFormTexts(window, masterFile(programFolder));
    runtime::doEvents();
    useLanguageFile(readLanguageSetting(programFolder));
    runtime::doEvents();
    if (!guard) {
        qCDebug(lcLang) << "window deleted during its load; import skipped";
        return;
    }
    TranslateForm(guard, LangFile());
}

} // namespace ModTrans
