#pragma once

#include "HiveKey.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform::registry {

// The keys of one root, as read from its hive file, with what is known of that file:
// a hive that is not intact has lines that were not understood (or could not be read at
// all), so writing it back would lose them.
class Hive {
public:
    explicit Hive(std::string rootName);

    const std::string& rootName() const { return m_rootName; }
    HiveKey& root() { return m_root; }
    const HiveKey& root() const { return m_root; }

    // The key at that path of names below the root, or null.
    HiveKey* find(const std::vector<std::string>& path);
    const HiveKey* find(const std::vector<std::string>& path) const;
    HiveKey& ensure(const std::vector<std::string>& path);

    bool intact() const { return m_firstDamagedLine == 0; }
    // 1-based line of the first trouble, 0 when intact.
    std::size_t firstDamagedLine() const { return m_firstDamagedLine; }
    void markDamaged(std::size_t line);

private:
    std::string m_rootName;
    HiveKey m_root;
    std::size_t m_firstDamagedLine = 0;
};

} // namespace platform::registry
