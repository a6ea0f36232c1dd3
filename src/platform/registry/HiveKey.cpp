#include "HiveKey.h"

#include "text/CaseFold.h"

namespace platform::registry {

HiveKey::HiveKey(std::string name) : m_name(std::move(name)) {}

HiveKey* HiveKey::child(std::string_view name)
{
    const auto it = m_childIndex.find(text::foldCase(name));
    return it == m_childIndex.end() ? nullptr : m_children[it->second].get();
}

const HiveKey* HiveKey::child(std::string_view name) const
{
    return const_cast<HiveKey*>(this)->child(name);
}

HiveKey& HiveKey::ensureChild(std::string_view name)
{
    const auto [it, added] = m_childIndex.try_emplace(text::foldCase(name), m_children.size());
    if (added)
        m_children.push_back(std::make_unique<HiveKey>(std::string(name)));
    return *m_children[it->second];
}

const HiveValue* HiveKey::value(std::string_view name) const
{
    const auto it = m_valueIndex.find(text::foldCase(name));
    return it == m_valueIndex.end() ? nullptr : &m_values[it->second];
}

bool HiveKey::setValue(HiveValue value)
{
    const auto [it, added] = m_valueIndex.try_emplace(text::foldCase(value.name), m_values.size());
    if (added) {
        m_values.push_back(std::move(value));
        return false;
    }
    // The name keeps the spelling it had, as in the registry.
    value.name = m_values[it->second].name;
    m_values[it->second] = std::move(value);
    return true;
}

bool HiveKey::removeValue(std::string_view name)
{
    const auto it = m_valueIndex.find(text::foldCase(name));
    if (it == m_valueIndex.end())
        return false;
    const std::size_t removed = it->second;
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(removed));
    m_valueIndex.erase(it);
    for (auto& [key, index] : m_valueIndex) {
        if (index > removed)
            --index;
    }
    return true;
}

} // namespace platform::registry
