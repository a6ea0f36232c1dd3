/*
 * Passes a new language file on to the windows that follow it: the run-time texts are loaded
 * first, then each connected window is translated and runs its own callback.
 */
#include "LanguageChange.h"

#include "lang/ModTrans.h"

#include <QWidget>

namespace lang {

LanguageChange& LanguageChange::instance()
{
    static LanguageChange change;
    return change;
}

void LanguageChange::announce(const QString& file)
{
    ModTrans::TranslateForm(nullptr, file); // LangFile and the run-time texts, before any window
    emit changed(file);
}

void followLanguageChanges(QWidget* window, std::function<void()> retranslated)
{
    // The window is the connection's context object: deleting it ends the connection, so the
    // captured pointer is not used after that.
    QObject::connect(&LanguageChange::instance(), &LanguageChange::changed, window,
                     [window, retranslated = std::move(retranslated)](const QString& file) {
                         ModTrans::TranslateForm(window, file);
                         if (retranslated)
                             retranslated();
                     });
}

} // namespace lang
