/*
 * Ties a LanguageChange subscription to the life of a Qt object, so that callbacks holding a bare
 * pointer to it end with it.
 */
#include "FollowLanguage.h"

#include "lang/LanguageChange.h"
#include "lang/qt/QtModTrans.h"

#include <QObject>
#include <QString>
#include <QWidget>

namespace lang {

namespace {

void subscribeUntilDeleted(QObject* receiver, LanguageChange::Observer observer)
{
    const LanguageChange::Subscription subscription = LanguageChange::instance().subscribe(std::move(observer));
    // Captures the subscription alone: the receiver is already being torn down when it emits
    // destroyed.
    QObject::connect(receiver, &QObject::destroyed, [subscription] { LanguageChange::instance().unsubscribe(subscription); });
}

} // namespace

void followLanguageChanges(QWidget* window, std::function<void()> retranslated)
{
    subscribeUntilDeleted(window, {[window, retranslated = std::move(retranslated)](const std::string& file) {
                                       // The form is translated first, so retranslated can replace
                                       // texts TranslateForm has just set.
                                       ModTrans::TranslateForm(window, QString::fromStdString(file));
                                       if (retranslated)
                                           retranslated();
                                   },
                                   {}});
}

void followTextChanges(QObject* receiver, std::function<void()> retranslate)
{
    // Fills only the callback that takes no file name; no form is translated here.
    subscribeUntilDeleted(receiver, {{}, std::move(retranslate)});
}

} // namespace lang
