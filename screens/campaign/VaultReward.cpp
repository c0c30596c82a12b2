/*
 * Fills one reward card and turns it over once. InitCard sets the faces, marks and glow from the
 * catalog and the assets and leaves the back showing. A tap reaches ShowCard(false), which raises
 * OnRewardClicked first and only then starts the turn, with ShowFace called at its middle.
 * m_isClicked separates the first tap from later ones, which raise the event but turn nothing,
 * until InitCard clears it again.
 */
#include "screens/campaign/VaultReward.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "screens/heroes/CharacterCard.h"
#include "screens/heroes/ItemCard.h"

#include <optional>

namespace ostrel
{

namespace
{

// The catalog rarity of what the card holds, when the catalog knows it.
std::optional<RarityType> CatalogRarity(const std::string& itemID, bool isCharacter)
{
    const CatalogManager* catalog = CatalogManager::Instance();
    // A missing catalog and an unknown id give the same empty result, for which InitCard sets no
    // glow colour and hides the hero card.
    if (catalog == nullptr)
        return std::nullopt;
    if (isCharacter)
    {
        const auto hero = catalog->characterCatalog.find(itemID);
        return hero == catalog->characterCatalog.end() ? std::nullopt : std::optional(hero->second.rarity);
    }
    const auto item = catalog->itemCatalog.find(itemID);
    return item == catalog->itemCatalog.end() ? std::nullopt : std::optional(item->second.rarity);
}

void Show(const Ref<Object>& object, bool shown)
{
    if (Object* found = object.Get())
        found->SetActive(shown);
}

} // namespace

void VaultReward::InitCard(const std::string& itemID, bool newCharacter, bool isCharacter)
{
    // Stopped before the reset: a turn cut halfway would go on changing the scale and show the new
    // card's face unasked.
    m_turn.Kill();
    m_itemID = itemID;
    m_isCharacter = isCharacter;
    m_isClicked = false;
    GetObject().transform().localRotation = 0.0f;
    SetScaleX(1.0f);
    Show(m_backContainer, true);
    Show(m_frontContainer, false);
    Show(m_newCharacterFlag, newCharacter);
    Show(m_newBackground, newCharacter);

    const std::optional<RarityType> rarity = CatalogRarity(itemID, isCharacter);
    if (UiImage* glow = m_rarityGlowImg.Get(); glow != nullptr && rarity && m_assets != nullptr)
    {
        const Color colour = m_assets->GetRarity(*rarity).rarityColor;
        // The rarity gives only the hue; its own alpha is replaced by kGlowIntensity.
        glow->color = Color{colour.r, colour.g, colour.b, kGlowIntensity};
    }
    // A hero card needs the hero in the catalog and the registry; anything else shows a blank face.
    const bool heroShown =
        isCharacter && rarity && m_assets != nullptr && m_assets->TryGetCharacterAssets(itemID);
    if (CharacterCard* card = m_characterCard.Get())
    {
        card->GetObject().SetActive(heroShown);
        if (heroShown)
            card->InitCharGraphics(itemID, true);
    }
    if (ItemCard* card = m_itemCard.Get())
    {
        card->GetObject().SetActive(!isCharacter);
        if (!isCharacter)
            card->InitBaseItemGraphics(itemID);
    }
}

void VaultReward::ShowCard(bool openAll)
{
    // Read once, so that the value sent and the one tested after the event agree even if a
    // listener changes the card.
    const bool alreadyTurned = m_isClicked;
    // Kept: a listener may take this card's place (the showcase opens over the vault).
    const std::string itemID = m_itemID;
    OnRewardClicked.Invoke(itemID, m_isCharacter, alreadyTurned, openAll);
    if (alreadyTurned)
        return;
    // Set at the start of the turn, not its end: a second tap during the 0.6 seconds must not
    // begin another sequence.
    m_isClicked = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(SoundKeys::CardOpened);
    TweenManager& tweens = GetEngine().tweens();
    Transform& transform = GetObject().transform();
    // The turn's functions hold this transform and the card itself without owning them, so the
    // sequence must not outlive the card; OnDestroyed kills it.
    auto getter = [&transform] { return transform.localScale.x; };
    auto setter = [this](float x) { SetScaleX(x); };
    m_turn = tweens.CreateSequence(this);
    // The x scale goes from 1 to 0 in 0.3 seconds, the faces swap while the card has no width, and
    // it grows back to 1 in another 0.3.
    m_turn.Append(tweens.To(getter, setter, 0.0f, kHalfTurnDuration, this).SetEase(Ease::InSine))
        .AppendCallback([this] { ShowFace(); })
        .Append(tweens.To(getter, setter, 1.0f, kHalfTurnDuration, this).SetEase(Ease::OutSine));
    m_turn.LinkTo(handleId());
}

void VaultReward::ShowFace()
{
    Show(m_backContainer, false);
    Show(m_frontContainer, true);
}

void VaultReward::Unnew()
{
    Show(m_newCharacterFlag, false);
    Show(m_newBackground, false);
}

void VaultReward::OnPointerClick(PointerEventData&)
{
    ShowCard(false);
}

void VaultReward::OnDestroyed()
{
    m_turn.Kill();
}

void VaultReward::SetScaleX(float x)
{
    Vec3& scale = GetObject().transform().localScale;
    scale.x = x;
}

} // namespace ostrel
