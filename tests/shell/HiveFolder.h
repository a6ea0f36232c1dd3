#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// The native registry's hives in a folder of the test's own, for as long as it lives: the
// checks against this machine never read or write the user's hives.
class HiveFolder {
public:
    HiveFolder() : m_previous(qgetenv("PELMAR_REGISTRY_DIR")) { qputenv("PELMAR_REGISTRY_DIR", m_folder.path().toLocal8Bit()); }
    ~HiveFolder()
    {
        if (m_previous.isNull())
            qunsetenv("PELMAR_REGISTRY_DIR");
        else
            qputenv("PELMAR_REGISTRY_DIR", m_previous);
    }
    HiveFolder(const HiveFolder&) = delete;
    HiveFolder& operator=(const HiveFolder&) = delete;

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};
