#pragma once

#include "Registry.h"

namespace platform::registry {

// Installs a registry for the lifetime of the object, then puts back the previous one.
class ScopedRegistry {
public:
    explicit ScopedRegistry(Registry& r) : m_previous(setInstance(&r)) {}
    ~ScopedRegistry() { setInstance(m_previous); }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    Registry* m_previous;
};

} // namespace platform::registry
