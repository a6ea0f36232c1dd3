#pragma once

#include "HiveValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::registry {

// A key of a hive: its values and sub-keys in file order, found by name without regard
// to case (text::foldCase), as the registry does. A key of a few names searches them in
// turn; one of many keeps an index by folded name.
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
    // Room for this many more values.
    void reserveValues(std::size_t more) { m_values.reserve(m_values.size() + more); }
    const std::vector<HiveValue>& values() const { return m_values; }

private:
    using Index = std::unordered_map<std::string, std::size_t>; // folded name -> position

    std::optional<std::size_t> childAt(std::string_view name) const;
    std::optional<std::size_t> valueAt(std::string_view name) const;

    std::string m_name;
    std::vector<std::unique_ptr<HiveKey>> m_children;
    std::vector<HiveValue> m_values;
    std::unique_ptr<Index> m_childIndex; // made once there are many children
    std::unique_ptr<Index> m_valueIndex; // and many values
};

} // namespace platform::registry
