#pragma once

#include "platform/KernelCounterSource.h"

#include <map>
#include <string>
#include <vector>

// A kernel counter source whose keys a test opens or refuses, with the value each key
// holds, and a log of every call ("open StartStat all -> 1", "read 1", "close 1").
class FakeCounterSource final : public platform::KernelCounterSource {
public:
    std::map<std::string, std::uint32_t> values; // key path -> "KERNEL\CPUUsage"
    std::map<std::string, bool> refused;         // key path -> cannot be opened
    bool readsFail = false;
    std::vector<std::string>* log = nullptr;     // outlives the source

    Handle open(std::string_view subKey, Access access) override
    {
        const std::string key(subKey);
        const Handle handle = refused[key] ? kNoKey : ++m_lastHandle;
        record("open " + key + (access == Access::All ? " all" : " read") + " -> " + std::to_string(handle));
        if (handle != kNoKey)
            m_open[handle] = key;
        return handle;
    }
    bool read(Handle key, std::string_view valueName, std::uint32_t& value) override
    {
        record("read " + std::to_string(key) + " " + std::string(valueName));
        const auto it = m_open.find(key);
        if (readsFail || it == m_open.end())
            return false;
        value = values[it->second];
        return true;
    }
    void close(Handle key) override
    {
        record("close " + std::to_string(key));
        m_open.erase(key);
    }

private:
    void record(const std::string& call)
    {
        if (log)
            log->push_back(call);
    }

    Handle m_lastHandle = 0;
    std::map<Handle, std::string> m_open;
};
