/*
 * Takes a pack from closed and waiting to opened. Init resets the picture and sets m_canClick;
 * OnFrame clears that flag on the first touch and raises OnClickOpenBooster. PlayFX, OpenRewards
 * and HidePreview do not start one another: the caller decides when each one runs. The tweens are
 * kept as members so that a new Init or the component's end can stop them.
 */
#include "screens/campaign/VaultPanelPreview.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "framework/InputManager.h"
#include "progression/GameAssets.h"

namespace ostrel
{

void VaultPanelPreview::Init()
{
    // Comes first: a slide still running from the last pack would go on moving the halves away
    // from the places set below.
    KillTweens();
    if (RectTransform* left = m_leftPanelSprite.Get())
        left->anchoredPosition = {-m_halfOffset, left->anchoredPosition.y};
    if (RectTransform* right = m_rightPanelSprite.Get())
        right->anchoredPosition = {m_halfOffset, right->anchoredPosition.y};
    for (Object* container : {m_vaultBoosterUpperContainer.Get(), m_vaultBoosterContainer.Get()})
        if (container != nullptr)
            container->SetActive(true);
    if (UiImage* burst = m_burst.Get())
        burst->GetObject().SetActive(false);
    m_canClick = true;
}

void VaultPanelPreview::OnFrame()
{
    if (!m_canClick || !InputManager::touchDown())
        return;
    // Cleared before the event, so a listener that calls Init leaves the pack armed again.
    m_canClick = false;
    OnClickOpenBooster.Invoke();
}

void VaultPanelPreview::PlayFX(RarityType rarity)
{
    if (Object* upper = m_vaultBoosterUpperContainer.Get())
        upper->SetActive(false);
    if (m_assets == nullptr)
        return;
    const GameAssets::Rarity& row = m_assets->GetRarity(rarity);
    if (UiImage* burst = m_burst.Get())
    {
        burst->GetObject().SetActive(true);
        // Set before the fade below, which takes the flash from this colour down to an alpha of 0.
        burst->color = row.rarityColor;
        Transform& transform = burst->GetObject().transform();
        transform.localScale = Vec3::One() * kBurstStartScale;
        m_flash = UiTweens::Fade(*burst, 0.0f, kBurstDuration);
        m_flashGrowth = TweenScale(transform, kBurstEndScale, kBurstDuration).SetEase(Ease::OutQuart);
    }
    // The pack effect is content: a rarity without one only flashes.
    Engine& engine = GetEngine();
    if (!row.rarityVaultPackParticleSystem.empty() &&
        engine.templates().Has(row.rarityVaultPackParticleSystem))
    {
        if (Object* old = m_effect.Get())
            engine.Destroy(old);
        m_effect = Ref<Object>(engine.Instantiate(row.rarityVaultPackParticleSystem,
                                                  GetObject().transform().GetPosition(), 0.0f, &GetObject()));
    }
}

void VaultPanelPreview::OpenRewards()
{
    // The targets are positions, not distances: with m_halfOffset at 100, each half travels 320
    // units to reach 420.
    if (RectTransform* left = m_leftPanelSprite.Get())
        m_left = UiTweens::AnchorPosX(*left, -kHalfSlide, kOpenDuration).SetEase(Ease::InQuart);
    if (RectTransform* right = m_rightPanelSprite.Get())
        m_right = UiTweens::AnchorPosX(*right, kHalfSlide, kOpenDuration).SetEase(Ease::InQuart);
}

void VaultPanelPreview::HidePreview()
{
    if (Object* container = m_vaultBoosterContainer.Get())
        container->SetActive(false);
}

void VaultPanelPreview::OnDestroyed()
{
    KillTweens();
}

void VaultPanelPreview::KillTweens()
{
    m_left.Kill();
    m_right.Kill();
    m_flash.Kill();
    m_flashGrowth.Kill();
}

} // namespace ostrel
