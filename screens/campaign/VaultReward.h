// One card of an opened pack: face down until tapped, then turned over (the x scale shrinks to
// nothing, the face shows, the scale grows back) to show the hero or the item it holds, marked
// when the hero is new to the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace ostrel
{

class CharacterCard;
class GameAssets;
class ItemCard;

class VaultReward : public Component, public APointerClickHandler
{
public:
    // Seconds of each half of the turn.
    static constexpr float kHalfTurnDuration = 0.3f;
    // Strength of the rarity glow behind a turned card.
    static constexpr float kGlowIntensity = 0.5f;

    // Raised by every ShowCard: the card's id, whether it holds a hero, whether it was already
    // turned, and whether "open all" turned it.
    static inline Event<const std::string&, bool, bool, bool> OnRewardClicked;

    // Authored.
    Ref<Object> m_backContainer;
    Ref<Object> m_frontContainer;
    Ref<Object> m_newCharacterFlag;
    Ref<Object> m_newBackground;
    Ref<UiImage> m_rarityGlowImg;
    Ref<CharacterCard> m_characterCard;
    Ref<ItemCard> m_itemCard;
    // The rarity colours; not owned, must outlive the card. None: no glow colour.
    const GameAssets* m_assets = nullptr;

    // Face down, holding `itemID` (a hero id when `isCharacter`, else an item id of the catalog;
    // ids the catalog lacks show a blank face). `newCharacter` marks a hero new to the player.
    void InitCard(const std::string& itemID, bool newCharacter, bool isCharacter);
    // Raises OnRewardClicked, then turns the card over unless it already is.
    void ShowCard(bool openAll);
    // Takes the new-hero mark off.
    void Unnew();
    const std::string& GetItemID() const { return m_itemID; }
    bool isClicked() const { return m_isClicked; }
    bool isCharacter() const { return m_isCharacter; }
    // True from the tap until the face is fully shown.
    bool isTurning() const { return m_turn.IsActive(); }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroyed() override;

private:
    void ShowFace();
    void SetScaleX(float x);

    bool m_isClicked = false;
    bool m_isCharacter = false;
    std::string m_itemID;
    Sequence m_turn;
};

} // namespace ostrel
