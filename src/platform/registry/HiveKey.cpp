#include "HiveKey.h"

#include "text/CaseFold.h"

namespace platform::registry {

namespace {

// Below this many names a search in turn is quicker than an index and costs no memory.
constexpr std::size_t kIndexedFrom = 16;

template <typename Items, typename NameOf>
std::optional<std::size_t> find(const Items& items, const std::unique_ptr<std::unordered_map<std::string, std::size_t>>& index,
                                std::string_view name, NameOf nameOf)
{
    if (index) {
        const auto it = index->find(text::foldCase(name));
        return it == index->end() ? std::nullopt : std::optional(it->second);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        if (text::equalFolded(nameOf(items[i]), name))
            return i;
    return std::nullopt;
}

// Notes the item just added at the end, making the index when the items become many. The
// first of two items of one name is the one found, with or without an index.
template <typename Items, typename NameOf>
void noteAdded(const Items& items, std::unique_ptr<std::unordered_map<std::string, std::size_t>>& index, NameOf nameOf)
{
    if (index) {
        index->try_emplace(text::foldCase(nameOf(items.back())), items.size() - 1);
    } else if (items.size() >= kIndexedFrom) {
        index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t i = 0; i < items.size(); ++i)
            index->try_emplace(text::foldCase(nameOf(items[i])), i);
    }
}

const std::string& keyName(const std::unique_ptr<HiveKey>& key)
{
    return key->name();
}

const std::string& valueName(const HiveValue& value)
{
    return value.name;
}

} // namespace

HiveKey::HiveKey(std::string name) : m_name(std::move(name)) {}

std::optional<std::size_t> HiveKey::childAt(std::string_view name) const
{
    return find(m_children, m_childIndex, name, keyName);
}

std::optional<std::size_t> HiveKey::valueAt(std::string_view name) const
{
    return find(m_values, m_valueIndex, name, valueName);
}

HiveKey* HiveKey::child(std::string_view name)
{
    const auto at = childAt(name);
    return at ? m_children[*at].get() : nullptr;
}

const HiveKey* HiveKey::child(std::string_view name) const
{
    return const_cast<HiveKey*>(this)->child(name);
}

HiveKey& HiveKey::ensureChild(std::string_view name)
{
    if (const auto at = childAt(name))
        return *m_children[*at];
    m_children.push_back(std::make_unique<HiveKey>(std::string(name)));
    noteAdded(m_children, m_childIndex, keyName);
    return *m_children.back();
}

const HiveValue* HiveKey::value(std::string_view name) const
{
    const auto at = valueAt(name);
    return at ? &m_values[*at] : nullptr;
}

bool HiveKey::setValue(HiveValue value)
{
    if (const auto at = valueAt(value.name)) {
        // The name keeps the spelling it had, as in the registry.
        value.name = std::move(m_values[*at].name);
        m_values[*at] = std::move(value);
        return true;
    }
    m_values.push_back(std::move(value));
    noteAdded(m_values, m_valueIndex, valueName);
    return false;
}

bool HiveKey::removeValue(std::string_view name)
{
    const auto at = valueAt(name);
    if (!at)
        return false;
    m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(*at));
    if (m_valueIndex) {
        m_valueIndex->erase(text::foldCase(name));
        for (auto& [key, index] : *m_valueIndex) {
            if (index > *at)
                --index;
        }
    }
    return true;
}

} // namespace platform::registry
