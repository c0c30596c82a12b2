// A small map that keeps its entries in insertion order, for account data whose order screens
// show (heroes, items, reward lists). Lookups are linear: the maps hold at most a few hundred
// entries. Iterators and references are invalidated by insertions and removals.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ostrel
{

template <typename Key, typename Value>
class OrderedMap
{
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const value_type& entry : entries)
            (*this)[entry.first] = entry.second;
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    template <typename K>
    iterator find(const K& key)
    {
        return std::find_if(m_entries.begin(), m_entries.end(),
                            [&key](const value_type& e) { return e.first == key; });
    }
    template <typename K>
    const_iterator find(const K& key) const
    {
        return std::find_if(m_entries.begin(), m_entries.end(),
                            [&key](const value_type& e) { return e.first == key; });
    }
    template <typename K>
    std::size_t count(const K& key) const
    {
        return find(key) == end() ? 0 : 1;
    }
    template <typename K>
    bool contains(const K& key) const
    {
        return find(key) != end();
    }
    // Throws std::out_of_range for a missing key.
    template <typename K>
    const Value& at(const K& key) const
    {
        const auto found = find(key);
        if (found == end())
            throw std::out_of_range("no such key in the map");
        return found->second;
    }
    // Appends a default value for a missing key.
    Value& operator[](const Key& key)
    {
        const auto found = find(key);
        if (found != end())
            return found->second;
        m_entries.emplace_back(key, Value{});
        return m_entries.back().second;
    }
    // Appends when the key is missing; the bool says whether it was.
    std::pair<iterator, bool> emplace(const Key& key, Value value)
    {
        const auto found = find(key);
        if (found != end())
            return {found, false};
        m_entries.emplace_back(key, std::move(value));
        return {std::prev(m_entries.end()), true};
    }
    template <typename K>
    std::size_t erase(const K& key)
    {
        const auto found = find(key);
        if (found == end())
            return 0;
        m_entries.erase(found);
        return 1;
    }
    iterator erase(iterator position) { return m_entries.erase(position); }
    iterator erase(const_iterator position) { return m_entries.erase(position); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> m_entries;
};

} // namespace ostrel
