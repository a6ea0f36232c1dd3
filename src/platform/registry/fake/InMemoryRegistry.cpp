/*
 * Keeps two registry roots as trees of nested maps and serves opens, queries and changes on them
 * from memory. openKey walks the tree and enters the key it finds in m_open under a new handle;
 * the value calls turn a handle back into a key through resolve, check the rights stored with it
 * and then work on the key's values. Names pass through folded before they reach a map, both when
 * stored and when looked up. No lock is taken, so calls must not overlap.
 */
#include "InMemoryRegistry.h"

#include "platform/registry/RegistryRules.h"
#include "text/CaseFold.h"
#include "text/Cp1252.h"

namespace platform::registry {

namespace {

constexpr Handle kFirstHandle = 0x2000; // clear of 0 and of the predefined roots
constexpr Handle kHandleStep = 4;

// Names are Windows-1252 bytes that end at their first NUL, compared without case.
std::string folded(const std::string& name)
{
    return text::foldCase(text::cp1252ToUtf8(nameOf(name)));
}

} // namespace

InMemoryRegistry::InMemoryRegistry() : m_nextHandle(kFirstHandle)
{
    // operator[] creates the missing levels, so naming the path is enough.
    m_currentUser.key.children[folded("Control Panel")].children[folded("Desktop")];
    m_localMachine.key.children[folded("SYSTEM")].children[folded("CurrentControlSet")].children[folded("Control")];
}

void InMemoryRegistry::setWritable(Handle handle, bool writable)
{
    if (Root* r = root(handle))
        r->writable = writable;
}

InMemoryRegistry::Root* InMemoryRegistry::root(Handle handle)
{
    if (handle == kHkeyCurrentUser)
        return &m_currentUser;
    if (handle == kHkeyLocalMachine)
        return &m_localMachine;
    return nullptr;
}

Status InMemoryRegistry::resolve(Handle handle, OpenKey& open)
{
    if (Root* r = root(handle)) {
        // A root handle reads the writable flag afresh on each call, while an open key keeps the
        // flag copied when it was opened; setWritable therefore does not reach handles already
        // given out.
        open = {&r->key, r->writable, kKeyAllAccess};
        return kErrorSuccess;
    }
    const auto it = m_open.find(handle);
    if (it == m_open.end())
        return kErrorInvalidHandle;
    open = it->second;
    return kErrorSuccess;
}

Status InMemoryRegistry::openKey(Handle rootKey, const std::string& subKey, std::uint32_t access, Handle& result)
{
    result = 0;
    OpenKey base;
    if (const Status status = resolve(rootKey, base); status != kErrorSuccess)
        return status;
    std::vector<std::string> levels;
    if (const Status status = keyPathLevels(subKey, levels); status != kErrorSuccess)
        return status;
    // The rights follow from access and the base's writable flag, not from the base's granted
    // rights. They are checked before the walk, so a write open that is not allowed is refused
    // even when the key is missing.
    const std::uint32_t rights = grantedRights(access, base.writable);
    if ((rights & kWriteRights) && !base.writable)
        return kErrorAccessDenied;

    Key* key = base.key;
    for (const std::string& level : levels) {
        const auto child = key->children.find(folded(level));
        if (child == key->children.end())
            return kErrorFileNotFound;
        key = &child->second;
    }
    result = m_nextHandle;
    m_nextHandle += kHandleStep;
    // The pointer stays good because std::map does not move its nodes and no key is ever removed.
    m_open[result] = {key, base.writable, rights};
    return kErrorSuccess;
}

Status InMemoryRegistry::queryValue(Handle key, const std::string& name, std::uint32_t* type,
                                    std::uint8_t* data, std::uint32_t* size)
{
    OpenKey open;
    if (const Status status = resolve(key, open); status != kErrorSuccess)
        return status;
    if (!(open.granted & kKeyQueryValue))
        return kErrorAccessDenied;
    if (data && !size)
        return kErrorInvalidParameter;
    const auto found = open.key->values.find(folded(name));
    if (found == open.key->values.end())
        return kErrorFileNotFound;
    // The type is told even when the answer is kErrorMoreData.
    if (type)
        *type = found->second.type;
    return answerQuery(found->second.data, data, size);
}

Status InMemoryRegistry::setValue(Handle key, const std::string& name, std::uint32_t type,
                                  const std::uint8_t* data, std::uint32_t size)
{
    OpenKey open;
    if (const Status status = resolve(key, open); status != kErrorSuccess)
        return status;
    if (!(open.granted & kKeySetValue) || !open.writable)
        return kErrorAccessDenied;
    if (!data && size > 0)
        return kErrorInvalidParameter;
    // Creates the value or replaces the old one, type and data both.
    Value& value = open.key->values[folded(name)];
    value.type = type;
    value.data = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    return kErrorSuccess;
}

Status InMemoryRegistry::deleteValue(Handle key, const std::string& name)
{
    OpenKey open;
    if (const Status status = resolve(key, open); status != kErrorSuccess)
        return status;
    if (!(open.granted & kKeySetValue) || !open.writable)
        return kErrorAccessDenied;
    return open.key->values.erase(folded(name)) == 1 ? kErrorSuccess : kErrorFileNotFound;
}

Status InMemoryRegistry::closeKey(Handle key)
{
    if (root(key))
        return kErrorSuccess;
    return m_open.erase(key) == 1 ? kErrorSuccess : kErrorInvalidHandle;
}

} // namespace platform::registry
