#pragma once

#include "platform/registry/Registry.h"

#include <map>
#include <string>

namespace platform::registry {

// A registry held in memory, for the tests above the platform: the two roots the program
// uses (every other root is an invalid handle), each with the key every system has from
// the start, and the same rules of names, rights and sizes as the native registry. Values
// keep the bytes they were given; names compare without regard to case.
class InMemoryRegistry final : public Registry {
public:
    InMemoryRegistry();

    // A root whose keys open for reading only, as the machine's keys are for a user who is
    // not an administrator. Both roots are writable at first.
    void setWritable(Handle root, bool writable);

    Status openKey(Handle root, const std::string& subKey, std::uint32_t access, Handle& result) override;
    Status queryValue(Handle key, const std::string& name, std::uint32_t* type,
                      std::uint8_t* data, std::uint32_t* size) override;
    Status setValue(Handle key, const std::string& name, std::uint32_t type,
                    const std::uint8_t* data, std::uint32_t size) override;
    Status deleteValue(Handle key, const std::string& name) override;
    Status closeKey(Handle key) override;

private:
    struct Value {
        std::uint32_t type = 0;
        std::string data; // the bytes as given
    };
    struct Key {
        std::map<std::string, Key> children; // by folded name
        std::map<std::string, Value> values; // by folded name
    };
    struct Root {
        Key key;
        bool writable = true;
    };
    struct OpenKey {
        Key* key = nullptr;
        bool writable = false;
        std::uint32_t granted = 0;
    };

    Root* root(Handle handle);
    Status resolve(Handle handle, OpenKey& open);

    Root m_currentUser;
    Root m_localMachine;
    std::map<Handle, OpenKey> m_open;
    Handle m_nextHandle;
};

} // namespace platform::registry
