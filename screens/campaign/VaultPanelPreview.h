// The closed pack of a vault opening: it waits for a touch anywhere, bursts in the colour of the
// best rarity inside, and its two halves slide apart to let the cards out.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "progression/rules/RarityType.h"

namespace ostrel
{

class GameAssets;

class VaultPanelPreview : public Component
{
public:
    // Seconds of the halves' slide, and canvas units each half ends from the centre: off the screen.
    static constexpr float kOpenDuration = 0.5f;
    static constexpr float kHalfSlide = 420.0f;
    // Seconds of the burst's flash.
    static constexpr float kBurstDuration = 0.6f;
    static constexpr float kBurstStartScale = 0.4f;
    static constexpr float kBurstEndScale = 1.4f;

    // Raised when the player touches a closed pack to open it; the tutorial waits for it.
    static inline Event<> onOpenPack;

    // Authored: the two halves of the closed pack, the pack's top (hidden by the burst), the
    // whole pack, and the burst's flash.
    Ref<RectTransform> m_leftPanelSprite;
    Ref<RectTransform> m_rightPanelSprite;
    Ref<Object> m_vaultBoosterUpperContainer;
    Ref<Object> m_vaultBoosterContainer;
    Ref<UiImage> m_burst;
    // Canvas units from the pack's centre to each closed half's centre.
    float m_halfOffset = 0.0f;
    // The rarity colours and effects; not owned, must outlive the preview. None: no burst.
    const GameAssets* m_assets = nullptr;

    // Raised once per Init, on the first touch that begins afterwards.
    Event<> OnClickOpenBooster;

    // The closed pack, whole and shown, waiting for a touch.
    void Init();
    // The burst of `rarity`: the top goes, the rarity's flash grows and fades, and its pack effect
    // plays.
    void PlayFX(RarityType rarity);
    // Slides the halves apart (ease in-quart).
    void OpenRewards();
    // Hides the pack.
    void HidePreview();
    bool canClick() const { return m_canClick; }

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void KillTweens();

    bool m_canClick = false;
    Tween m_left;
    Tween m_right;
    Tween m_flash;
    Tween m_flashGrowth;
    Ref<Object> m_effect;
};

} // namespace ostrel
