#pragma once

#include "platform/fake/FakeDesktop.h"
#include "links/Opener.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A program folder of its own, with its "Lang" folder, and a fake desktop that records the
// shell's open requests and holds the per-user setting, with the opener the menu opens by.
class TrayFixture : public ::testing::Test {
protected:
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};
    links::Opener opener{fake};
    QTemporaryDir programFolder;

    void SetUp() override
    {
        ASSERT_TRUE(programFolder.isValid());
        ASSERT_TRUE(QDir(programFolder.path()).mkdir(QStringLiteral("Lang")));
    }

    QString langPath(const QString& name) const { return programFolder.path() + QStringLiteral("/Lang/") + name; }

    // The lines of one section of a cp1252 language file, without their line ends.
    static QStringList sectionLines(const QString& file, const QString& section)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        bool inside = false;
        for (QString line : QString::fromLatin1(in.readAll()).split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\r'));
            if (line.startsWith(QLatin1Char('['))) {
                inside = line == QLatin1Char('[') + section + QLatin1Char(']');
                continue;
            }
            if (inside && !line.isEmpty())
                lines << line;
        }
        return lines;
    }

    static void writeLatin1(const QString& file, const QString& text)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toLatin1());
    }

    // The icons the area shows (a deleted icon is hidden at once and deleted later).
    static QList<QSystemTrayIcon*> shownIcons(const QObject* area)
    {
        QList<QSystemTrayIcon*> shown;
        for (QSystemTrayIcon* icon : area->findChildren<QSystemTrayIcon*>())
            if (icon->isVisible())
                shown << icon;
        return shown;
    }
};
