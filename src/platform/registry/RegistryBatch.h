#pragma once

#include "Registry.h"

namespace platform::registry {

// A batch of a registry for the lifetime of the object (Registry::beginBatch), or until
// end(), which tells how its end went. Its end's failure goes to the debug log, as every
// registry failure of the program does.
class RegistryBatch {
public:
    explicit RegistryBatch(Registry& registry) : m_registry(registry) { m_registry.beginBatch(); }
    ~RegistryBatch()
    {
        if (!m_ended)
            end();
    }
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

    Status end()
    {
        m_ended = true;
        const Status status = m_registry.endBatch();
        if (status != kErrorSuccess)
            debugLog("writing a batch of registry changes: status " + std::to_string(status));
        return status;
    }

private:
    Registry& m_registry;
    bool m_ended = false;
};

} // namespace platform::registry
