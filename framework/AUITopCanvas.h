// Base of the top bars (money, player info, tabs): they stay as authored at registration and are
// shown and hidden through Visible, which each bar overrides to show or hide itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <typeindex>

namespace ostrel
{

class AUIManager;

class AUITopCanvas : public Component
{
public:
    // The owning manager, set at registration.
    Ref<AUIManager> UIManager;

    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }
    // The registry key: the bar's concrete type.
    virtual std::type_index GetType() const { return typeid(*this); }

protected:
    bool m_visible = false;
};

} // namespace ostrel
