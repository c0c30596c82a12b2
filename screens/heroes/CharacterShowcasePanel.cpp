/*
 * Presents a queue of heroes one by one. Init fills the queue and shows the first hero, and each
 * click of the next button takes another from the front until the queue is empty and the back
 * button replaces it. ShowCharacter takes pictures and colours from the asset registry but lets
 * the catalog decide class and rarity. Activation and deactivation switch the surrounding scene
 * and the model, and on closing the vault may be told which hero was seen last.
 */
#include "screens/heroes/CharacterShowcasePanel.h"

#include "engine/io/Log.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "screens/heroes/HeroTabLook.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"

#include <utility>

namespace ostrel
{

namespace
{

// Returns null, with the same warning, both when there is no catalog and when it lacks the hero.
// The pointer leads into the catalog's own entry and is meant for use at once, not for keeping.
const CatalogCharacter* FindListedHero(const std::string& idCharacter)
{
    if (const CatalogManager* catalog = CatalogManager::Instance())
    {
        const auto found = catalog->characterCatalog.find(idCharacter);
        if (found != catalog->characterCatalog.end())
            return &found->second;
    }
    Log::Warning("CharacterShowcasePanel: " + idCharacter + " is not in the character catalog");
    return nullptr;
}

void SetShown(Object* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

// With three ids the first is shown at once and two stay queued. An empty list leaves the hero on
// display unchanged and only brings up the back button.
void CharacterShowcasePanel::Init(std::vector<std::string> characterIds,
                                  PanelTypeToReturn panelTypeToReturnTo, bool newHero)
{
    m_characterIds.assign(std::make_move_iterator(characterIds.begin()),
                          std::make_move_iterator(characterIds.end()));
    m_panelTypeToReturnTo = panelTypeToReturnTo;
    SetShown(m_unlockedTxt.Get(), newHero);
    NextCharacter();
}

void CharacterShowcasePanel::OnCreated()
{
    AUIPanel::OnCreated();
    // The token is kept so that OnDestroyed can remove exactly this handler, which captures the
    // panel.
    if (m_nextButton)
        m_nextToken = m_nextButton->onClick.Add(*this, [this] { NextCharacter(); });
}

void CharacterShowcasePanel::OnDestroyed()
{
    if (m_nextButton)
        m_nextButton->onClick.Remove(m_nextToken);
    m_nextToken = 0;
    AUIPanel::OnDestroyed();
}

void CharacterShowcasePanel::OnActivated()
{
    AUIPanel::OnActivated();
    if (GameManager* game = GameManager::Instance())
        game->SetGameState(GameManager::GameStatus::MainMenu);
    if (Grid* grid = Grid::Instance())
        grid->Hide();
    TopBars().SetVisible(false);
    SetPreviewShown(true);
}

// Relies on m_idCharacter still naming the last hero shown: that one alone is reported to the
// vault, however many were presented, and nothing is reported if none was.
void CharacterShowcasePanel::OnDeactivated()
{
    SetPreviewShown(false);
    // A bubble left open would greet the next showcase.
    for (const Ref<Tooltip>* tooltip :
         {&m_factionTooltip, &m_activeSpellTooltip, &m_passiveSpellTooltip, &m_classTooltip})
        if (TooltipView* view = *tooltip ? (*tooltip)->m_tooltipView.Get() : nullptr)
            view->Close();
    // The vault is already the screen back leads to: reopening it here as well would stack the
    // showcase onto the history and leave both panels shown. It is only told which hero was
    // seen, and its tab is marked.
    if (m_panelTypeToReturnTo == PanelTypeToReturn::Vault && !m_idCharacter.empty())
    {
        Vault().FromUnlockReturnToRewards({m_idCharacter});
        TopBars().SetTab(ATopBars::TabType::Vault);
    }
    AUIPanel::OnDeactivated();
}

void CharacterShowcasePanel::NextCharacter()
{
    if (!m_characterIds.empty())
    {
        // Moved out before the pop, which destroys the queue's front element; a reference to it
        // would dangle while ShowCharacter runs.
        std::string next = std::move(m_characterIds.front());
        m_characterIds.pop_front();
        ShowCharacter(next);
    }
    // Tested after the pop, so the last hero already counts as the end: exactly one of the two
    // buttons is switched on, where both exist.
    SetShown(m_nextButton ? &m_nextButton->GetObject() : nullptr, !m_characterIds.empty());
    SetShown(m_backButton ? &m_backButton->GetObject() : nullptr, m_characterIds.empty());
}

void CharacterShowcasePanel::ShowCharacter(const std::string& idCharacter)
{
    m_idCharacter = idCharacter;
    // The id stands in as the name, so a hero without a registry entry, or a panel without a
    // registry, still shows something; the registry's name replaces it below.
    if (Text* name = m_characterNameTxt.Get())
        name->SetText(idCharacter);
    const GameAssets::CharacterAssetsSO* hero =
        m_assets ? m_assets->GetCharacterAssets(idCharacter) : nullptr;
    if (!hero)
        return;
    if (Text* name = m_characterNameTxt.Get())
        name->SetText(hero->name);
    HeroTabLook::SetSprite(m_spellImage, hero->spellSprite);
    HeroTabLook::SetSprite(m_passiveImage, hero->passiveSprite);
    const GameAssets::Faction& faction = m_assets->GetFaction(hero->factionType);
    HeroTabLook::SetSprite(m_factionImage, faction.factionIconSprite);
    HeroTabLook::SetColor(m_factionImageBG, faction.factionColor);

    // The catalog decides class and rarity; a hero it lacks keeps its registry class and shows no
    // rarity.
    const CatalogCharacter* listed = FindListedHero(idCharacter);
    // The catalog's class wins unless it is All, which is no single class to draw: a hero listed
    // as All but entered in the registry as Warrior is shown as Warrior.
    ClassType classType = listed ? listed->classType : hero->classType;
    if (classType == ClassType::All)
        classType = hero->classType;
    const GameAssets::Class& heroClass = m_assets->GetClass(classType);
    HeroTabLook::SetSprite(m_classImage, heroClass.goldenClassIconSprite);
    HeroTabLook::SetColor(m_classImageBG, heroClass.classColor);
    HeroTabLook::SetSprite(m_diamondImage,
                           listed ? m_assets->GetRarity(listed->rarity).rarityDiamondSprite : "");
    if (HeroPreview* preview = m_characterShowcasePreview.Get())
        preview->Init(idCharacter);
    // Gets the class settled above, not the catalog's raw value, so the class tooltip agrees with
    // the icon.
    HeroTabLook::FillTooltips(
        idCharacter, hero->factionType, classType,
        {m_factionTooltip, m_activeSpellTooltip, m_passiveSpellTooltip, m_classTooltip});
}

// Without top bars the calls go to a do-nothing twin, which spares the callers a null check. It is
// static, so the returned reference stays valid after the call, and every panel shares it; Vault
// works the same way.
ATopBars& CharacterShowcasePanel::TopBars() const
{
    static NullTopBars none;
    return m_topBars ? *m_topBars : none;
}

AVaultReturn& CharacterShowcasePanel::Vault() const
{
    static NullVaultReturn none;
    return m_vault ? *m_vault : none;
}

void CharacterShowcasePanel::SetPreviewShown(bool shown)
{
    if (HeroPreview* preview = m_characterShowcasePreview.Get())
        preview->GetObject().SetActive(shown);
}

} // namespace ostrel
