#pragma once

#include "platform/registry/ScopedRegistry.h"
#include "platform/registry/linux/FileRegistry.h"

#include <QTemporaryDir>

// The registry of a test: both hives in a folder of its own.
struct TestRegistry {
    QTemporaryDir folder;
    platform::registry::FileRegistry registry{{folder.path().toStdString(), folder.path().toStdString(), {}, {}, {}}};
    platform::registry::ScopedRegistry scoped{registry};
};
