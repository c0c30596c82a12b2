// The element lists a card template fills: a list may be empty, and an element destroyed since
// the template was built is skipped, so one card class serves templates that show only some parts.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace ostrel::CardElements
{

// Calls `action` with each element of `list` that is still alive, in list order.
template <typename T, typename Action>
void ForEach(const std::vector<Ref<T>>& list, Action&& action)
{
    for (const Ref<T>& element : list)
        if (T* alive = element.Get())
            action(*alive);
}

// Writes `text` into every text of `list`.
template <typename T>
void SetTexts(const std::vector<Ref<T>>& list, const std::string& text)
{
    ForEach(list, [&](T& element) { element.SetText(text); });
}

// Shows or hides every object of `list`.
inline void ShowAll(const std::vector<Ref<Object>>& list, bool shown)
{
    ForEach(list, [&](Object& object) { object.SetActive(shown); });
}

} // namespace ostrel::CardElements
