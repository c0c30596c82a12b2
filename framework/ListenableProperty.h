// A value that announces its changes to its listeners.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <utility>

namespace ostrel
{

// T must be equality-comparable.
template <typename T>
class ListenableProperty
{
public:
    using Callback = std::function<void(const T&)>;

    explicit ListenableProperty(T value = T{}, Callback callback = {}) : m_value(std::move(value))
    {
        if (callback)
            m_onChanged.Add(std::move(callback));
    }

    const T& value() const { return m_value; }
    // Stores the new value first, then notifies when it differs from the previous one.
    void SetValue(T value)
    {
        T previous = std::exchange(m_value, std::move(value));
        if (!(previous == m_value))
            m_onChanged.Invoke(m_value);
    }
    ListenableProperty& operator=(T value)
    {
        SetValue(std::move(value));
        return *this;
    }
    operator const T&() const { return m_value; }

    // The token removes exactly this listener.
    EventToken AddListener(Callback callback) { return m_onChanged.Add(std::move(callback)); }
    void RemoveListener(EventToken token) { m_onChanged.Remove(token); }
    void RemoveAllListeners() { m_onChanged.Clear(); }

private:
    T m_value;
    Event<const T&> m_onChanged;
};

} // namespace ostrel
