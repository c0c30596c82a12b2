// The busy indicator shown while a server call runs. It is not a registered popup: the UI manager
// shows and hides its object directly, and it never shows the text handed to it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace ostrel
{

class ProcessingPopup : public Component
{
public:
    // Authored.
    Ref<Text> m_message;
    Ref<Object> m_processIndicator;
    Ref<RectTransform> m_groupTransform;

    // Ignored on purpose: the indicator shows no text.
    void SetMessage(std::string_view) {}
};

} // namespace ostrel
