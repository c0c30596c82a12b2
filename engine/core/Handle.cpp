#include "engine/core/Handle.h"

#include <vector>

namespace ostrel
{

namespace
{

struct Slot
{
    std::uint32_t generation = 1;
    bool alive = false;
};

// One table for the process: the game runs on one thread.
struct HandleTable
{
    std::vector<Slot> slots = std::vector<Slot>(1); // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;

    HandleId Acquire()
    {
        std::uint32_t index;
        if (!freeSlots.empty())
        {
            index = freeSlots.back();
            freeSlots.pop_back();
        }
        else
        {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].alive = true;
        return {index, slots[index].generation};
    }

    void Release(HandleId id)
    {
        Slot& slot = slots[id.index];
        slot.alive = false;
        // A slot whose generation would wrap is retired for good rather than reused.
        if (++slot.generation != 0)
            freeSlots.push_back(id.index);
    }

    bool IsAlive(HandleId id) const
    {
        return id.index != 0 && id.index < slots.size() && slots[id.index].alive &&
               slots[id.index].generation == id.generation;
    }
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}

} // namespace

Handled::Handled() : m_handleId(Table().Acquire()) {}

Handled::~Handled()
{
    ReleaseHandle();
}

void Handled::ReleaseHandle()
{
    if (Table().IsAlive(m_handleId))
        Table().Release(m_handleId);
}

bool Handled::IsAlive(HandleId id)
{
    return Table().IsAlive(id);
}

} // namespace ostrel
