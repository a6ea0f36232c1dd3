/*
 * Adapts the ModTrans functions to Qt callers: each wrapper turns its QString arguments into
 * UTF-8, calls the overload of the same name, and converts a returned string back. Functions that
 * work on a window first wrap it in a temporary QtControlList; the settings and load functions
 * also pass the desktop instance.
 */
#include "QtModTrans.h"

#include "lang/qt/QtControlList.h"
#include "platform/Desktop.h"
#include "runtime/qt/EventLoop.h"

#include <QPointer>
#include <QWidget>

namespace ModTrans {

bool WriteLangValue(const QString& file, const QString& section, const QString& key, const QString& value)
{
    // The std::string arguments select the other overload; passing the QStrings on would make this
    // function call itself.
    return WriteLangValue(file.toStdString(), section.toStdString(), key.toStdString(), value.toStdString());
}

QString ReadLangValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    return QString::fromStdString(
        ReadLangValue(file.toStdString(), section.toStdString(), key.toStdString(), defaultValue.toStdString()));
}

void SaveFormTexts(QWidget* window, const QString& file)
{
    if (!window)
        return;
    SaveFormTexts(lang::QtControlList(window), file.toStdString());
}

void SaveRunTimeTexts(const QString& file)
{
    SaveRunTimeTexts(file.toStdString());
}

void TranslateForm(QWidget* window, const QString& file)
{
    if (!window) {
        TranslateForm(nullptr, file.toStdString());
        return;
    }
    lang::QtControlList controls(window);
    TranslateForm(&controls, file.toStdString());
}

void translateAtLoad(QWidget* window, const QString& programFolder)
{
    const QPointer<QWidget> guard(window);
    lang::QtControlList controls(window);
    // doEvents() can run code that deletes the window; the guard then turns null and the callback
    // returns false.
    translateAtLoad(controls, platform::Desktop::instance(), programFolder.toStdString(), [&guard] {
        runtime::doEvents();
        return !guard.isNull();
    });
}

QString masterFile(const QString& programFolder)
{
    return QString::fromStdString(masterFile(programFolder.toStdString()));
}

QString readLanguageSetting(const QString& programFolder)
{
    return QString::fromStdString(readLanguageSetting(platform::Desktop::instance(), programFolder.toStdString()));
}

void writeLanguageSetting(const QString& path)
{
    writeLanguageSetting(platform::Desktop::instance(), path.toStdString());
}

} // namespace ModTrans
