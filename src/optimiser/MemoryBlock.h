#pragma once

#include <cstddef>

namespace optimiser {

// The block of an optimisation run, made and given back in the background: the memory is
// taken at once, its bytes are written while the interface thread goes on, and giving it
// back (which takes the system a good part of a second for every few gigabytes) does not
// hold the interface either. The tests inject one that never touches real memory.
class MemoryBlock {
public:
    virtual ~MemoryBlock() = default;

    // Takes `bytes` and starts writing them; false when the memory is refused (and for 0).
    // A block still being given back is waited for first.
    virtual bool make(std::size_t bytes) = 0;
    // The size of the block being written or held, 0 when there is none.
    virtual std::size_t size() const = 0;
    // Bytes written so far.
    virtual std::size_t written() const = 0;
    // Every byte of the block held is written.
    virtual bool isWritten() const = 0;
    // Stops the writing where it is and starts giving the memory back; nothing happens
    // when no block is held.
    virtual void release() = 0;
    // No memory is held any more, none being given back either.
    virtual bool isReleased() const = 0;
};

} // namespace optimiser
