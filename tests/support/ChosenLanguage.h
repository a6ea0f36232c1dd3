#pragma once

// A language file made for one test and chosen as the language in use, as the "&OK" of the
// language list does: every open window follows it. The run-time texts are French again
// afterwards.

#include "lang/LanguageChange.h"
#include "lang/RunTimeTexts.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ChosenLanguage {
public:
    explicit ChosenLanguage(const QByteArray& bytes)
    {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path().toStdString();
        file.write(bytes);
        file.close();
        lang::LanguageChange::instance().announce(path().toStdString());
    }
    ~ChosenLanguage() { lang::resetTexts(); }
    ChosenLanguage(const ChosenLanguage&) = delete;
    ChosenLanguage& operator=(const ChosenLanguage&) = delete;

    QString path() const { return m_folder.path() + QStringLiteral("/Chosen.lng"); }

private:
    QTemporaryDir m_folder;
};
