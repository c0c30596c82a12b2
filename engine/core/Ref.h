// Ref<T>: a stored reference to something that can be destroyed. It reads as empty once its
// target is destroyed; it never dangles. Copyable, comparable, cheap (a pointer and an id).
#pragma once

#include "engine/core/Handle.h"

#include <cstddef>
#include <type_traits>

namespace ostrel
{

template <typename T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // T must be a destroyable thing (derive from Handled).
    Ref(T* target) requires std::is_base_of_v<Handled, T> : m_target(target),
                                                            m_id(target ? target->handleId() : HandleId{})
    {
    }
    // A reference to an interface `target` of the destroyable `owner` (e.g. a component's
    // summon interface): it lives exactly as long as `owner`.
    Ref(const Handled* owner, T* target)
        : m_target(owner ? target : nullptr), m_id(owner ? owner->handleId() : HandleId{})
    {
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_target(other.GetUnchecked()), m_id(other.id())
    {
    }

    // The target, or nullptr once it is destroyed.
    T* Get() const { return Handled::IsAlive(m_id) ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset()
    {
        m_target = nullptr;
        m_id = {};
    }

    HandleId id() const { return m_id; }
    // The pointer without the liveness check; for conversions only.
    T* GetUnchecked() const { return m_target; }

    template <typename U>
    bool operator==(const Ref<U>& other) const
    {
        return m_id == other.id();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* m_target = nullptr;
    HandleId m_id;
};

} // namespace ostrel
