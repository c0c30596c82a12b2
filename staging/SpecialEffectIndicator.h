// The floating name of a crowd control or buff a fighter takes: it scales in, shrinks, fades
// out on game time and destroys itself.
#pragma once

#include "combat/EffectRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "progression/GameAssets.h"

namespace ostrel
{

class CanvasGroup;
class Text;
class ZembrinImage;

class SpecialEffectIndicator final : public Component
{
public:
    // Seconds from the start (game time): the scale-in, the shrink's start and length, the
    // fade's start and length. The name is destroyed as the fade ends, kLifetime after its start.
    static constexpr float kScaleInDuration = 0.2f;
    static constexpr float kShrinkAt = 0.7f;
    static constexpr float kShrinkDuration = 0.2f;
    static constexpr float kShrinkTo = 0.5f;
    static constexpr float kFadeAt = 0.6f;
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kLifetime = kFadeAt + kFadeDuration;

    Ref<Text> m_nameText;
    Ref<Text> m_outlineText;
    Ref<ZembrinImage> m_icon; // may be empty
    Ref<CanvasGroup> m_group;

    // The style row of a crowd-control type (an unknown type: stun) and of a buff record (an
    // unknown kind: stealth).
    static const GameAssets::SpecialEffectIndicatorInfo&
    Row(const GameAssets::SpecialEffectIndicatorStruct& rows, CrowdControl2::Type type);
    static const GameAssets::SpecialEffectIndicatorInfo&
    Row(const GameAssets::SpecialEffectIndicatorStruct& rows, const Buff& buff);

    void SetCrowdControl(CrowdControl2::Type type, const GameAssets::SpecialEffectIndicatorStruct& rows);
    void SetBuff(const Buff& buff, const GameAssets::SpecialEffectIndicatorStruct& rows);
    // The row's name in its colours, and its icon when it has one and this name has an icon image.
    void SetupIndicator(const GameAssets::SpecialEffectIndicatorInfo& row);
    // Starts the scale-in, shrink and fade; the name is destroyed when they end.
    void Animations();

    const std::string& text() const;

private:
    Sequence m_sequence;
};

} // namespace ostrel
