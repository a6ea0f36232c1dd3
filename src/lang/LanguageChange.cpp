#include "LanguageChange.h"

#include "lang/ModTrans.h"

#include <vector>

namespace lang {

// Never destroyed: a window deleted during the exit's static destruction still unsubscribes.
LanguageChange& LanguageChange::instance()
{
    static LanguageChange* const change = new LanguageChange;
    return *change;
}

void LanguageChange::announce(const std::string& file)
{
    ModTrans::TranslateForm(nullptr, file); // LangFile and the run-time texts, before any window
    changed(file);
}

LanguageChange::Subscription LanguageChange::subscribe(Observer observer)
{
    const Subscription subscription = m_next++;
    m_observers.emplace(subscription, std::move(observer));
    return subscription;
}

void LanguageChange::unsubscribe(Subscription subscription)
{
    m_observers.erase(subscription);
}

// An observer's call may subscribe or unsubscribe others: those subscribed when the change
// is told are told, each while it is still subscribed, from a copy of its function.
template <typename Call>
void LanguageChange::tell(Call call)
{
    std::vector<Subscription> subscribed;
    subscribed.reserve(m_observers.size());
    for (const auto& [subscription, observer] : m_observers)
        subscribed.push_back(subscription);
    for (const Subscription subscription : subscribed)
        if (const auto found = m_observers.find(subscription); found != m_observers.end())
            call(Observer(found->second));
}

void LanguageChange::changed(const std::string& file)
{
    tell([&](const Observer& observer) {
        if (observer.changed)
            observer.changed(file);
    });
}

void LanguageChange::textsChanged()
{
    tell([](const Observer& observer) {
        if (observer.textsChanged)
            observer.textsChanged();
    });
}

} // namespace lang
