/*
 * Follows a path of names one level at a time from the root key, giving up at a missing name or
 * adding it, and remembers where the file first went wrong.
 */
#include "Hive.h"

namespace platform::registry {

Hive::Hive(std::string rootName) : m_rootName(rootName), m_root(std::move(rootName)) {}

HiveKey* Hive::find(const std::vector<std::string>& path)
{
    HiveKey* key = &m_root;
    for (const auto& name : path) {
        key = key->child(name);
        if (!key)
            return nullptr;
    }
    return key;
}

const HiveKey* Hive::find(const std::vector<std::string>& path) const
{
    return const_cast<Hive*>(this)->find(path);
}

HiveKey& Hive::ensure(const std::vector<std::string>& path)
{
    HiveKey* key = &m_root;
    for (const auto& name : path)
        key = &key->ensureChild(name);
    return *key;
}

void Hive::markDamaged(std::size_t line)
{
    if (m_firstDamagedLine == 0)
        m_firstDamagedLine = line == 0 ? 1 : line;
}

} // namespace platform::registry
