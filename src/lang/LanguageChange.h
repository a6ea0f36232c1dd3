#pragma once

// A change of the language in use, told to every open window at once. The main window's
// language choice announces it; each window that is open follows it: its captions and tool
// tips from the new file, then the texts it composes itself from the run-time table.
// Controls that compose texts but are no window (the monitor, the property sheet) follow
// `textsChanged`, told whenever an import changes the run-time texts in force: at a change
// of language, and at the load of the first window when another language is chosen.
// Observers are told in the order they subscribed; one that unsubscribes (or is
// unsubscribed by another) while a change is told is not told any more.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace lang {

class LanguageChange {
public:
    using Subscription = std::uint64_t;

    // Either function may be empty.
    struct Observer {
        std::function<void(const std::string& file)> changed;
        std::function<void()> textsChanged;
    };

    static LanguageChange& instance();

    // LangFile and the run-time texts in force now come from `file` (UTF-8); then every
    // observer is told `changed`.
    void announce(const std::string& file);

    Subscription subscribe(Observer observer);
    void unsubscribe(Subscription subscription);

    void changed(const std::string& file);
    void textsChanged();

private:
    template <typename Call>
    void tell(Call call);

    std::map<Subscription, Observer> m_observers;
    Subscription m_next = 1;
};

} // namespace lang
