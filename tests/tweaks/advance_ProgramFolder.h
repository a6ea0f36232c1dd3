#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A temporary program folder, with or without its "Lang" folder.
class AdvanceProgramFolder {
public:
    explicit AdvanceProgramFolder(bool withLangFolder = true)
    {
        if (withLangFolder)
            QDir(m_dir.path()).mkdir(QStringLiteral("Lang"));
    }

    QString path() const { return m_dir.path(); }
    QString langFile(const QString& name) const { return m_dir.path() + QStringLiteral("/Lang/") + name; }

    // Writes a file of the Lang folder byte for byte; returns its full path.
    QString writeLangFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(langFile(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
        return file.fileName();
    }

    QByteArray readLangFile(const QString& name) const
    {
        QFile file(langFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};
