// The new-hero showcase: a full-screen panel that presents heroes one at a time (the model over
// the faction backdrop, name, rarity, faction, class, active and passive spell with their
// tooltips), then goes back to the screen that opened it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIPanel.h"
#include "framework/PushButton.h"
#include "progression/rules/ClassType.h"
#include "progression/rules/FactionType.h"
#include "screens/heroes/ATopBars.h"
#include "screens/heroes/AVaultReturn.h"
#include "screens/heroes/Tooltip.h"
#include "staging/HeroPreview.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ostrel
{

class GameAssets;

class CharacterShowcasePanel : public AUIPanel
{
public:
    // Who opened the showcase; back returns there.
    enum class PanelTypeToReturn : std::int32_t
    {
        Menu = 0,
        Vault = 1,
        Heroes = 2,
        Hero = 3,
    };

    // Authored.
    Ref<PushButton> m_nextButton;
    // Cameras of the showcase's framing; the panel does not drive them.
    Ref<Camera> m_characterUnlockCamera;
    Ref<Camera> m_baseCamera;
    Ref<HeroPreview> m_characterShowcasePreview;
    // The "new hero" caption.
    Ref<Object> m_unlockedTxt;
    Ref<Text> m_characterNameTxt;
    Ref<UiImage> m_diamondImage;
    Ref<UiImage> m_factionImage;
    Ref<UiImage> m_factionImageBG;
    Ref<UiImage> m_classImage;
    Ref<UiImage> m_classImageBG;
    Ref<UiImage> m_spellImage;
    Ref<UiImage> m_passiveImage;
    Ref<Tooltip> m_factionTooltip;
    Ref<Tooltip> m_activeSpellTooltip;
    Ref<Tooltip> m_passiveSpellTooltip;
    Ref<Tooltip> m_classTooltip;
    // The asset registry the hero's pictures come from. Not owned; must outlive the panel. Null:
    // heroes show their name only.
    const GameAssets* m_assets = nullptr;
    // The scene's top bars and the vault; empty: their null twins stand in.
    Ref<ATopBars> m_topBars;
    Ref<AVaultReturn> m_vault;

    // Starts a showcase of `characterIds` in order, replacing any queue, and shows the first.
    // The caller opens the panel (with history) first. `newHero` shows the "new hero" caption.
    void Init(std::vector<std::string> characterIds, PanelTypeToReturn panelTypeToReturnTo, bool newHero);

    // The hero shown, and the ones still to come.
    const std::string& idCharacter() const { return m_idCharacter; }
    const std::deque<std::string>& characterIds() const { return m_characterIds; }
    PanelTypeToReturn panelTypeToReturnTo() const { return m_panelTypeToReturnTo; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Main-menu state, grid and top bars hidden, the model shown.
    void OnActivated() override;
    // The model and any tooltip hidden; a showcase opened from the vault tells the vault to show
    // its rewards.
    void OnDeactivated() override;

private:
    // Shows the next hero of the queue; the next button while more remain, back on the last.
    void NextCharacter();
    void ShowCharacter(const std::string& idCharacter);
    void SetPreviewShown(bool shown);
    ATopBars& TopBars() const;
    AVaultReturn& Vault() const;

    std::string m_idCharacter;
    std::deque<std::string> m_characterIds;
    PanelTypeToReturn m_panelTypeToReturnTo = PanelTypeToReturn::Menu;
    EventToken m_nextToken = 0;
};

} // namespace ostrel
