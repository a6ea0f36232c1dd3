#pragma once

// A change of the language in use, told to every open window at once. The main window's
// language choice announces it; each window that is open follows it: its captions and tool
// tips from the new file, then the texts it composes itself from the run-time table.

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
};

// From now on, each change of language translates `window` from the new file, then runs
// `retranslated` (for the texts the window composes itself), until the window is deleted.
void followLanguageChanges(QWidget* window, std::function<void()> retranslated = {});

} // namespace lang
