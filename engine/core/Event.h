// Typed multicast events. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised: a handler added during a raise is first called on the next raise, a
// handler removed during a raise is not called after its removal. A subscription may be tied to
// a destroyable owner and then ends when the owner is destroyed.
#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace ostrel
{

// Names one subscription; 0 is "none".
using EventToken = std::uint64_t;

template <typename... Args>
class Event
{
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Copying an event would copy subscriptions made to the original; events are not copied.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) { return AddEntry(std::move(handler), HandleId{}, false); }
    // The subscription ends when `owner` is destroyed.
    EventToken Add(const Handled& owner, Handler handler)
    {
        return AddEntry(std::move(handler), owner.handleId(), true);
    }

    // Returns false when the token names no live subscription.
    bool Remove(EventToken token)
    {
        for (auto& entry : m_entries)
            if (entry.token == token && entry.live)
            {
                entry.live = false;
                m_stale = true;
                Compact();
                return true;
            }
        return false;
    }

    void Clear()
    {
        for (auto& entry : m_entries)
            entry.live = false;
        m_stale = true;
        Compact();
    }

    // Inline: many events are raised every frame with nobody listening (a fight without a
    // display), and then nothing else runs.
    void Invoke(Args... args)
    {
        if (!m_entries.empty())
            Raise(args...);
    }

    // Raises the event once and drops every subscription first, for "do this when it happens".
    void InvokeOnce(Args... args)
    {
        std::deque<Entry> entries;
        entries.swap(m_entries);
        for (auto& entry : entries)
            if (IsCallable(entry))
                entry.handler(args...);
    }

    // Live subscriptions (whose owners, if any, still exist).
    std::size_t Count() const
    {
        std::size_t count = 0;
        for (const auto& entry : m_entries)
            count += IsCallable(entry) ? 1 : 0;
        return count;
    }
    bool Empty() const { return Count() == 0; }
    // False only when a raise would call nobody without looking at a subscription, so a caller
    // may skip working out the arguments.
    bool HasSubscriptions() const { return !m_entries.empty(); }

private:
    struct Entry
    {
        EventToken token;
        Handler handler;
        HandleId owner;
        bool owned;
        bool live;
    };

    void Raise(const Args&... args)
    {
        ++m_raising;
        // Entries added during the raise land past `count` and wait for the next raise; a deque
        // keeps the running handler in place while others are appended.
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            auto& entry = m_entries[i];
            if (IsCallable(entry))
                entry.handler(args...);
            else
                m_stale = true;
        }
        --m_raising;
        Compact();
    }

    static bool IsCallable(const Entry& entry)
    {
        return entry.live && (!entry.owned || Handled::IsAlive(entry.owner));
    }

    EventToken AddEntry(Handler handler, HandleId owner, bool owned)
    {
        const EventToken token = ++m_lastToken;
        m_entries.push_back({token, std::move(handler), owner, owned, true});
        return token;
    }

    // Drops what can no longer be called, once something was seen or made so: an event raised
    // every frame does not sweep its subscriptions on every raise. An owner destroyed unseen is
    // swept by the raise that next meets its subscription.
    void Compact()
    {
        if (m_raising > 0 || !m_stale)
            return;
        m_stale = false;
        std::erase_if(m_entries, [](const Entry& entry) { return !IsCallable(entry); });
    }

    std::deque<Entry> m_entries;
    EventToken m_lastToken = 0;
    int m_raising = 0;
    bool m_stale = false; // a subscription was removed or found uncallable since the last sweep
};

} // namespace ostrel
