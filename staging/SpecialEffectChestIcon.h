// The looping icon of a crowd control or buff still active on a fighter: the effect's icon over
// a glow that turns and pulses for as long as the icon lives.
#pragma once

#include "combat/EffectRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "progression/GameAssets.h"

namespace ostrel
{

class UiImage;
class ZembrinImage;

class SpecialEffectChestIcon final : public Component
{
public:
    // One loop (game seconds): a half turn of the glow, fading to kLowAlpha in the first half
    // and back up to kHighAlpha in the second.
    static constexpr float kLoopDuration = 1.0f;
    static constexpr float kLowAlpha = 0.2f;
    static constexpr float kHighAlpha = 0.5f;

    Ref<UiImage> m_glow;
    Ref<ZembrinImage> m_icon; // may be empty

    void SetCrowdControl(CrowdControl2::Type type, const GameAssets::SpecialEffectIndicatorStruct& rows);
    void SetBuff(const Buff& buff, const GameAssets::SpecialEffectIndicatorStruct& rows);
    void SetupIndicator(const GameAssets::SpecialEffectIndicatorInfo& row);

    bool looping() const { return m_sequence.IsActive(); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Sequence m_sequence;
};

} // namespace ostrel
