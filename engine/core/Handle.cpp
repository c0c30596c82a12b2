#include "engine/core/Handle.h"

#include <vector>

namespace ostrel
{

// The free slots and every slot's next generation, beside the live generations `IsAlive` reads.
struct HandleTable
{
    std::vector<std::uint32_t> generations = std::vector<std::uint32_t>(1, 1); // slot 0 is never used
    std::vector<std::uint32_t> freeSlots;

    HandleTable() { Handled::s_liveGenerations.assign(1, 0); }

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
            index = static_cast<std::uint32_t>(generations.size());
            generations.push_back(1);
            Handled::s_liveGenerations.push_back(0);
        }
        Handled::s_liveGenerations[index] = generations[index];
        return {index, generations[index]};
    }

    void Release(HandleId id)
    {
        Handled::s_liveGenerations[id.index] = 0;
        // A slot whose generation would wrap is retired for good rather than reused.
        if (++generations[id.index] != 0)
            freeSlots.push_back(id.index);
    }

    static HandleTable& Get()
    {
        static HandleTable table;
        return table;
    }
};

Handled::Handled() : m_handleId(HandleTable::Get().Acquire()) {}

Handled::~Handled()
{
    ReleaseHandle();
}

void Handled::ReleaseHandle()
{
    if (IsAlive(m_handleId))
        HandleTable::Get().Release(m_handleId);
}

} // namespace ostrel
