#pragma once

#include "platform/fake/FakeSystem.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

// A fake system that takes its time to take a block back, as a real one does with gigabytes,
// and tells when it has: what ends the program must wait for it.
struct SlowReleaseSystem : platform::FakeSystem {
    static constexpr std::chrono::milliseconds kReleaseTime{300};
    std::atomic<bool> released{false};

    void releaseBlock(void* block, std::size_t bytes) override
    {
        std::this_thread::sleep_for(kReleaseTime);
        FakeSystem::releaseBlock(block, bytes);
        released = true;
    }
};
