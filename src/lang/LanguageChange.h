#pragma once

// A change of the language in use, told to every open window at once. The main window's
// language choice announces it; each window that is open follows it: its captions and tool
// tips from the new file, then the texts it composes itself from the run-time table.
// Controls that compose texts but are no window (the monitor, the property sheet) follow
// `textsChanged`, sent whenever an import changes the run-time texts in force: at a change
// of language, and at the load of the first window when another language is chosen.

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace lang {

class LanguageChange : public QObject {
    Q_OBJECT

public:
    static LanguageChange& instance();

    // LangFile and the run-time texts in force now come from `file`; then `changed` is sent.
    void announce(const QString& file);

signals:
    void changed(const QString& file);
    void textsChanged();
};

// From now on, each change of language translates `window` from the new file, then runs
// `retranslated` (for the texts the window composes itself), until the window is deleted.
void followLanguageChanges(QWidget* window, std::function<void()> retranslated = {});

} // namespace lang
