#pragma once

#include "platform/registry/Registry.h"

#include <map>
#include <string>
#include <vector>

// Passes every call on to another registry and notes the writes and deletes, each with the
// place of its key ("D" for the user's Control Panel\Desktop, "C" for the machine's
// SYSTEM\CurrentControlSet\Control, else root and path) and what it stored.
class RecordingRegistry final : public platform::registry::Registry {
public:
    using Handle = platform::registry::Handle;
    using Status = platform::registry::Status;

    // Keeps a reference only: `real` must outlive this object.
    explicit RecordingRegistry(Registry& real) : m_real(real) {}

    std::vector<std::string> changes;
    // The status an open below a root gives instead of the real one (a damaged hive, no
    // rights), and what the batch's end gives when it ended well.
    std::map<Handle, Status> refusedRoots;
    Status batchEndFailure = platform::registry::kErrorSuccess;

    Status openKey(Handle root, const std::string& subKey, std::uint32_t access, Handle& result) override
    {
        if (const auto refused = refusedRoots.find(root); refused != refusedRoots.end()) {
            result = 0;
            return refused->second;
        }
        const Status status = m_real.openKey(root, subKey, access, result);
        if (status == platform::registry::kErrorSuccess)
            m_places[result] = place(root, subKey);
        return status;
    }
    Status queryValue(Handle key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* size) override
    {
        return m_real.queryValue(key, name, type, data, size);
    }
    Status setValue(Handle key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                    std::uint32_t size) override
    {
        changes.push_back("write " + m_places[key] + " " + name + " = "
                          + std::string(reinterpret_cast<const char*>(data), size) + " (type "
                          + std::to_string(type) + ")");
        return m_real.setValue(key, name, type, data, size);
    }
    Status deleteValue(Handle key, const std::string& name) override
    {
        changes.push_back("delete " + m_places[key] + " " + name);
        return m_real.deleteValue(key, name);
    }
    Status closeKey(Handle key) override
    {
        m_places.erase(key);
        return m_real.closeKey(key);
    }
    void beginBatch() override
    {
        changes.push_back("begin batch");
        m_real.beginBatch();
    }
    Status endBatch() override
    {
        changes.push_back("end batch");
        const Status status = m_real.endBatch();
        return status == platform::registry::kErrorSuccess ? batchEndFailure : status;
    }

private:
    static std::string place(Handle root, const std::string& path)
    {
        // The paths are compared exactly, so another spelling or case takes the long form at the
        // end.
        if (root == platform::registry::kHkeyCurrentUser && path == "Control Panel\\Desktop")
            return "D";
        if (root == platform::registry::kHkeyLocalMachine && path == "SYSTEM\\CurrentControlSet\\Control")
            return "C";
        return std::to_string(root) + "\\" + path;
    }

    Registry& m_real;
    std::map<Handle, std::string> m_places; // an unopened key (0) is ""
};
