#pragma once

// ModTrans for the Qt windows: the same export, import and load step (lang/ModTrans.h)
// over a window's QtControlList, with Qt strings and the desktop in use
// (platform::Desktop::instance()). A null window is left alone by the
// export; the import then only sets LangFile and the run-time texts.

#include "lang/ModTrans.h"

#include <QString>

class QWidget;

namespace ModTrans {

bool WriteLangValue(const QString& file, const QString& section, const QString& key, const QString& value);
QString ReadLangValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

void SaveFormTexts(QWidget* window, const QString& file);
void SaveRunTimeTexts(const QString& file);
void TranslateForm(QWidget* window, const QString& file);

// The load step; the yield is one turn of Qt's event loop, and the import is skipped when
// the window is deleted meanwhile.
void translateAtLoad(QWidget* window, const QString& programFolder);

QString masterFile(const QString& programFolder);
QString readLanguageSetting(const QString& programFolder);
void writeLanguageSetting(const QString& path);

} // namespace ModTrans
