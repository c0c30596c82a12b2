// The options bar: it only slides in from its hidden place and back out.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/AUIManager.h"
#include "framework/AUITopCanvas.h"
#include "framework/RectTransformPositionsLerp.h"

namespace ostrel
{

class OptionsTopCanvas : public AUITopCanvas
{
public:
    static constexpr int kHiddenPos = 0;
    static constexpr int kShownPos = 1;

    // Authored: the slide (position 0 hidden, 1 shown), and the no-ads button the bar leaves to
    // its own controls.
    Ref<RectTransformPositionsLerp> m_posLerp;
    Ref<Object> m_noAdsButton;

    // Stores the flag and slides the bar to its shown or hidden place.
    void SetVisible(bool visible) override;
};

} // namespace ostrel
