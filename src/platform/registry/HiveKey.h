#pragma once

#include "HiveValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::registry {

// A key of a hive: its values and sub-keys in file order, found by name without regard
// to case (text::foldCase), as the registry does.
class HiveKey {
public:
    explicit HiveKey(std::string name);

    const std::string& name() const { return m_name; }

    HiveKey* child(std::string_view name);
    const HiveKey* child(std::string_view name) const;
    // The sub-key of that name, added at the end when there is none.
    HiveKey& ensureChild(std::string_view name);
    const std::vector<std::unique_ptr<HiveKey>>& children() const { return m_children; }

    const HiveValue* value(std::string_view name) const;
    // Replaces the value of the same name where it stands, or adds it at the end.
    // Returns true when a value of that name was there before.
    bool setValue(HiveValue value);
    bool removeValue(std::string_view name);
    const std::vector<HiveValue>& values() const { return m_values; }

private:
    std::string m_name;
    std::vector<std::unique_ptr<HiveKey>> m_children;
    std::unordered_map<std::string, std::size_t> m_childIndex; // folded name -> index
    std::vector<HiveValue> m_values;
    std::unordered_map<std::string, std::size_t> m_valueIndex;
};

} // namespace platform::registry
