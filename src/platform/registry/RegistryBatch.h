#pragma once

#include "Registry.h"

namespace platform::registry {

// A batch of a registry for the lifetime of the object (Registry::beginBatch).
// Its end's failure goes to the debug log, as every registry failure of the program does.
class RegistryBatch {
public:
    explicit RegistryBatch(Registry& registry) : m_registry(registry) { m_registry.beginBatch(); }
    ~RegistryBatch()
    {
        if (const Status status = m_registry.endBatch(); status != kErrorSuccess)
            debugLog("writing a batch of registry changes: status " + std::to_string(status));
    }
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;

private:
    Registry& m_registry;
};

} // namespace platform::registry
