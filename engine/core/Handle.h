// Generation-checked identities for everything the game can destroy (objects, components).
// A destroyed thing's id stops resolving at once, even while its memory lives on to the end of
// the frame, so stored references read empty instead of dangling.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ostrel
{

struct HandleId
{
    std::uint32_t index = 0; // 0 is "nothing"
    std::uint32_t generation = 0;

    constexpr bool operator==(const HandleId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

// Base of every destroyable thing. Registers an id on construction; `ReleaseHandle` (called by
// the engine when the thing is destroyed) or the destructor retires it.
class Handled
{
public:
    Handled();
    virtual ~Handled();
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

    HandleId handleId() const { return m_handleId; }
    // True once destroyed (the memory may still be there until the end of the frame).
    bool IsDestroyed() const { return !IsAlive(m_handleId); }

    // True while the thing with this id has not been destroyed. Inline: every Ref read asks.
    static bool IsAlive(HandleId id)
    {
        return id.index != 0 && id.index < s_liveGenerations.size() &&
               s_liveGenerations[id.index] == id.generation;
    }

protected:
    void ReleaseHandle();

private:
    friend struct HandleTable;

    // Per slot, the generation of the thing that holds it, or 0 while the slot is free (a live
    // generation is never 0). One table for the process: the game runs on one thread. Empty
    // until the first thing registers, and constant-initialised, so it is ready before any
    // static object could register.
    static inline std::vector<std::uint32_t> s_liveGenerations;

    HandleId m_handleId;
};

} // namespace ostrel

template <>
struct std::hash<ostrel::HandleId>
{
    std::size_t operator()(const ostrel::HandleId& id) const noexcept
    {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};
