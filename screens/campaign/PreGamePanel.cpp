/*
 * Runs team set-up: a bench of hero cards, the figures standing on the grid, the ally and enemy
 * powers, and the two ways out. Each activation clears the grid and lets Init rebuild the bench
 * and the saved formation. After that Grid::OnNumAllyUpdated keeps the count and powers current.
 * The grid holds the formation being edited; ReadFormation copies it back into the profile when it
 * is saved or the hero list changes. Fight and back both save, fade in, and switch panels only
 * once the fade has finished.
 */
#include "screens/campaign/PreGamePanel.h"

#include "combat/CombatManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/FXManager.h"
#include "framework/MathHelper.h"
#include "framework/SoundKeys.h"
#include "framework/SoundManager.h"
#include "progression/CatalogManager.h"
#include "progression/GameAssets.h"
#include "progression/OstrelProfileHelper.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/AnalyticsManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/OstrelHelper.h"
#include "screens/campaign/CampaignPanel.h"
#include "screens/heroes/BenchCharacterCardBuilder.h"
#include "staging/CharacterPreview.h"
#include "staging/GameManager.h"
#include "staging/Grid.h"
#include "staging/GridSpot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ostrel
{

namespace
{

// Prefers the game manager's grid and falls back to the grid's own instance. The result can still
// be null, so callers check it.
Grid* TheGrid()
{
    GameManager* game = GameManager::Instance();
    Grid* grid = game ? game->grid.Get() : nullptr;
    return grid ? grid : Grid::Instance();
}

// Powers are shown whole, with four significant digits and two decimals past a thousand.
std::string PowerText(double power)
{
    // Converting a negative or too large double to an unsigned integer is undefined, so the value
    // is first brought into a range that fits.
    const double whole = std::clamp(power, 0.0, 9.2e18);
    return MathHelper::ConvertToEngineeringNotation(static_cast<std::uint64_t>(whole), 4, 2,
                                                    ApplicationManager::currentCulture().decimalSeparator());
}

void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* shown = text.Get())
        shown->SetText(value);
}

void SetHsv(ZembrinImage* image, Vec3 hsv)
{
    if (!image)
        return;
    image->SetHueShift(hsv.x);
    image->SetSaturation(hsv.y);
    image->SetValue(hsv.z);
}

} // namespace

// Higher level first, then higher virtual rarity: a level 5 hero stands before a level 4 one
// whatever their rarities. Equal ranks give false both ways, as the sort requires.
bool PreGamePanel::RanksBefore(const BenchRank& a, const BenchRank& b)
{
    if (a.level != b.level)
        return a.level > b.level;
    return a.virtualRarity > b.virtualRarity;
}

void PreGamePanel::Open()
{
    if (AUIManager* ui = UIManager.Get())
        ui->OpenPanel(*this, true, false);
}

void PreGamePanel::OnCreated()
{
    AUIPanel::OnCreated();
    // The event is static, so OnDestroyed must remove this callback before the panel is gone.
    m_allyCountToken = Grid::OnNumAllyUpdated.Add([this](std::int32_t count) { UpdateAllyCount(count); });
    // Keeps the authored colours, so that SetAllyCount can return to them after showing the
    // full-team tint.
    if (ZembrinImage* image = m_heroCountImage.Get())
        m_startingHSV = {image->hueShift, image->saturation, image->value};
}

void PreGamePanel::OnStarted()
{
    AUIPanel::OnStarted();
    if (PushButton* fight = m_fightButton.Get())
        fight->onClick.Add(*this, [this] { OnFightBtnClick(); });
    // A filter button's place in the list is the class number it selects: button 2 shows the
    // heroes whose classType is 2.
    for (std::size_t i = 0; i < m_filterButtonList.size(); ++i)
        if (PushButton* filter = m_filterButtonList[i].Get())
            filter->onClick.Add(*this, [this, i] { ApplyFilter(static_cast<int>(i)); });
    if (PushButton* all = m_filterAllButton.Get())
        all->onClick.Add(*this, [this] { ApplyFilter(kAllClasses); });
}

void PreGamePanel::OnDestroyed()
{
    Grid::OnNumAllyUpdated.Remove(m_allyCountToken);
    AUIPanel::OnDestroyed();
}

void PreGamePanel::OnActivated()
{
    AUIPanel::OnActivated();
    if (GameManager* game = GameManager::Instance())
        game->SetGameState(GameManager::GameStatus::PreGame);
    if (Grid* grid = TheGrid())
    {
        // The grid must be empty before Init, because PlaceFormationFigure refuses a spot that is
        // already used.
        grid->GetObject().SetActive(true);
        grid->Clear();
    }
    Init();
    TopBars().SetVisible(false);
    SetCanClick(true);
    // Listened to only while the panel is active; OnDeactivated removes it, so a change of the
    // hero list does not rebuild the bench behind another panel.
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        m_characterListToken = profile->onCharacterListUpdated.Add([this] { OnCharacterListUpdated(); });
}

void PreGamePanel::OnDeactivated()
{
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->onCharacterListUpdated.Remove(m_characterListToken);
    m_characterListToken = 0;
    AUIPanel::OnDeactivated();
}

// Builds the panel's content from the profile: one card per hero, plus a figure for each hero in
// the saved formation. It expects a cleared grid, which both OnActivated and
// OnCharacterListUpdated provide. Without a profile, assets or bench the cards are left out, but
// the count, powers and filter are still reset.
void PreGamePanel::Init()
{
    ClearBench();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    if (profile && m_assets && m_benchRectTFM)
    {
        const std::vector<std::string>& formation = profile->campaignGrid;
        for (const auto& [backendId, character] : profile->characters)
        {
            // A hero's place in the formation is also its ally spot. With the formation {"", "a",
            // ""}, hero "a" gets index 1 and stands on spot 1, while a hero not found gets -1 and
            // stays on the bench.
            const auto at = std::find(formation.begin(), formation.end(), character.id);
            const int index = at == formation.end() ? -1 : static_cast<int>(at - formation.begin());
            if (BenchCharacterCard* card = AddCard(character.id, index); card && index >= 0)
                PlaceFormationFigure(*card, static_cast<std::size_t>(index), character.level);
        }
        SortBench();
    }
    // A finished fight leaves the combat in its end state, where the next fight button would
    // set nothing up.
    if (CombatManager* combat = CombatManager::Instance())
        combat->SetCombatState(ACombatManager::CombatState::Waiting);
    const Grid* grid = TheGrid();
    // Read from the grid directly, so that the text and the fight button are also right when no
    // figure was placed and no count event came.
    SetAllyCount(grid ? grid->numAlly() : 0);
    ShowPowers();
    ApplyFilter(kAllClasses);
    if (FXManager* fade = FXManager::Instance())
        fade->FadeOut();
}

void PreGamePanel::ClearBench()
{
    // The list goes first, so no later step meets a card that is about to be destroyed.
    m_benchCharacterCardList.clear();
    RectTransform* bench = m_benchRectTFM.Get();
    if (!bench)
        return;
    Object& content = bench->GetObject();
    // Hidden at once: the bench's layout skips them until they are gone at the frame's end.
    for (std::size_t i = content.childCount(); i > 0; --i)
    {
        // The counter stays one above the index, because an unsigned counter could not go below 0
        // to end the loop.
        Object& card = content.GetChild(i - 1);
        card.SetActive(false);
        GetEngine().Destroy(&card);
    }
}

// Needs m_benchRectTFM and m_assets, which Init checks before calling.
BenchCharacterCard* PreGamePanel::AddCard(const std::string& heroId, int formationIndex)
{
    // An empty id would also match an empty place of the formation in Init, so it gets no card.
    if (heroId.empty())
        return nullptr;
    BenchCharacterCard& card =
        BenchCharacterCardBuilder::Build(m_benchRectTFM->GetObject(), *m_assets, heroId);
    // A hero already on the grid cannot be dragged from the bench a second time.
    card.Init(heroId, m_scrollRect.Get(),
              formationIndex >= 0 ? BenchCharacterCard::DraggingState::Disabled
                                  : BenchCharacterCard::DraggingState::Enabled);
    m_benchCharacterCardList.emplace_back(&card);
    return &card;
}

// Puts the card's figure on its ally spot and links the two. The card comes in with dragging
// disabled, so each failure enables it again; otherwise the hero would be neither on the grid nor
// available on the bench.
void PreGamePanel::PlaceFormationFigure(BenchCharacterCard& card, std::size_t spotIndex, int level)
{
    Grid* grid = TheGrid();
    GridSpot* spot =
        grid && spotIndex < grid->listAllyPos.size() ? grid->listAllyPos[spotIndex].Get() : nullptr;
    const std::string& figure = card.characterPreviewTemplate();
    // Covers a formation longer than the grid, two heroes on one spot, and a figure whose template
    // is not loaded.
    if (!spot || spot->isUsed() || figure.empty() || !GetEngine().templates().Has(figure))
    {
        Log::Error("The formation's hero cannot stand on ally spot " + std::to_string(spotIndex));
        card.SetDraggingState(BenchCharacterCard::DraggingState::Enabled);
        return;
    }
    Object* object =
        GetEngine().Instantiate(figure, spot->GetTransform().GetPosition(), 0.0f, &spot->GetObject());
    CharacterPreview* preview = object->GetComponent<CharacterPreview>();
    if (!preview)
    {
        Log::Error("The grid figure " + figure + " has no preview");
        // The object is already in the scene under the spot, so it has to be removed here.
        GetEngine().Destroy(object);
        card.SetDraggingState(BenchCharacterCard::DraggingState::Enabled);
        return;
    }
    preview->SetGridSpot(*spot);
    card.SetCharacterPreviewInstance(preview);
    preview->Init(false, level);
}

// Orders the list by rank, then gives the card objects the same order under their parent. A hero
// without profile or catalog data keeps the default rank values.
void PreGamePanel::SortBench()
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    const auto rank = [&](const Ref<BenchCharacterCard>& card)
    {
        BenchRank result;
        const std::string& id = card->GetCharacterID();
        if (const PlayerCharacter* hero = profile ? profile->GetCharacterData(id) : nullptr)
            result.level = hero->level;
        if (catalog && profile)
            if (const auto rarity = OstrelProfileHelper::GetRarityInfo(*catalog, *profile, id, false))
                result.virtualRarity = rarity->GetVirtualRarity();
        return result;
    };
    // A stable sort leaves heroes of equal rank in the order in which Init added them, so they do
    // not change places between rebuilds.
    std::stable_sort(m_benchCharacterCardList.begin(), m_benchCharacterCardList.end(),
                     [&](const Ref<BenchCharacterCard>& a, const Ref<BenchCharacterCard>& b)
                     { return RanksBefore(rank(a), rank(b)); });
    for (std::size_t i = 0; i < m_benchCharacterCardList.size(); ++i)
        m_benchCharacterCardList[i]->GetObject().SetSiblingIndex(i);
}

// Shows the cards of one class, or all of them for kAllClasses. The button of the current filter
// is made non-interactable, which marks the choice and lets the others be pressed.
void PreGamePanel::ApplyFilter(int idFilter)
{
    for (std::size_t i = 0; i < m_filterButtonList.size(); ++i)
        if (PushButton* filter = m_filterButtonList[i].Get())
            filter->SetInteractable(static_cast<int>(i) != idFilter);
    if (PushButton* all = m_filterAllButton.Get())
        all->SetInteractable(idFilter != kAllClasses);
    const CatalogManager* catalog = CatalogManager::Instance();
    for (const Ref<BenchCharacterCard>& card : m_benchCharacterCardList)
    {
        if (!card)
            continue;
        bool shown = idFilter == kAllClasses;
        // A hero the catalog does not know has no class to compare, so it appears only under the
        // filter for all.
        if (!shown && catalog)
            if (const CatalogData::Character* record = catalog->GetCharacterOrMonster(card->GetCharacterID()))
                shown = static_cast<int>(record->classType) == idFilter;
        card->GetObject().SetActive(shown);
    }
}

// Runs on each change of the grid's ally count, so the powers follow as figures come and go.
void PreGamePanel::UpdateAllyCount(std::int32_t count)
{
    SetAllyCount(count);
    ShowPowers();
}

void PreGamePanel::SetAllyCount(int count)
{
    m_allyCount = count;
    // A fight cannot be started with an empty team.
    if (PushButton* fight = m_fightButton.Get())
        fight->SetInteractable(count != 0);
    const Grid* grid = TheGrid();
    const int maximum = grid ? grid->maxAllyCount : 0;
    SetText(m_allyCountText, std::to_string(count) + "/" + std::to_string(maximum));
    // With a maximum of 5, a count of 4 keeps the starting colours and 5 switches to the full-team
    // ones.
    SetHsv(m_heroCountImage.Get(), count < maximum ? m_startingHSV : m_hsvWhenHeroIsFull);
}

// Adds up the heroes standing on the ally spots, using the profile's data for each. A figure whose
// hero is not in the profile, or whose power cannot be worked out, adds 0.
double PreGamePanel::ComputeAllyFightPower() const
{
    const Grid* grid = TheGrid();
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (!grid || !profile || !catalog)
        return 0.0;
    double power = 0.0;
    for (const Ref<GridSpot>& spot : grid->listAllyPos)
    {
        const CharacterPreview* preview = spot && spot->isUsed() ? spot->characterPreview() : nullptr;
        if (const PlayerCharacter* hero =
                preview ? profile->GetCharacterData(preview->GetCharacterID()) : nullptr)
            power += OstrelProfileHelper::GetPlayerCharaPower(*catalog, *profile, *hero).value_or(0.0f);
    }
    // Rounded down once after the sum, so fractions still count together: 10.6 + 10.6 gives 21,
    // not 20.
    return std::floor(power);
}

// Enemies have no entry in the profile, so their power comes from the catalog record and the level
// the figure carries.
double PreGamePanel::ComputeEnemyFightPower() const
{
    const Grid* grid = TheGrid();
    const CatalogManager* catalog = CatalogManager::Instance();
    if (!grid || !catalog)
        return 0.0;
    const StatGrowth growth = catalog->GetStatGrowth();
    double power = 0.0;
    for (const Ref<GridSpot>& spot : grid->listEnemyPos)
    {
        const CharacterPreview* preview = spot && spot->isUsed() ? spot->characterPreview() : nullptr;
        if (const CatalogData::Character* record =
                preview ? catalog->GetCharacterOrMonster(preview->GetCharacterID()) : nullptr)
            power += OstrelHelper::GetEnemyCharaPower(*record, preview->GetLevel(), 0, growth);
    }
    return std::floor(power);
}

void PreGamePanel::ShowPowers()
{
    SetText(m_allyStrengthText, PowerText(ComputeAllyFightPower()));
    SetText(m_enemyStrengthText, PowerText(ComputeEnemyFightPower()));
}

// Returns one hero id per ally spot, with an empty string where nobody stands. The length is
// kFormationSize even without a grid, so a place always means the same spot: a lone hero on spot 2
// is written at index 2 with empty places before it.
std::vector<std::string> PreGamePanel::ReadFormation()
{
    std::vector<std::string> formation(kFormationSize);
    const Grid* grid = TheGrid();
    if (!grid)
        return formation;
    // Bounded by both sizes, so neither the grid's list nor the formation is read or written past
    // its end.
    const std::size_t spots = std::min(grid->listAllyPos.size(), kFormationSize);
    for (std::size_t i = 0; i < spots; ++i)
    {
        const GridSpot* spot = grid->listAllyPos[i].Get();
        if (const CharacterPreview* preview = spot && spot->isUsed() ? spot->characterPreview() : nullptr)
            formation[i] = preview->GetCharacterID();
    }
    return formation;
}

void PreGamePanel::SaveFormation()
{
    std::vector<std::string> formation = ReadFormation();
    // Written out before the move below, which leaves the vector without its content.
    const std::string written = PlayerProfileManager::CampaignGridToJson(formation);
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->campaignGrid = std::move(formation);
    BackendManager::UpdateUserData({{kCampaignGridKey, written}}, nullptr);
}

// Rebuilds the bench when the hero list changes while the panel is open. The player's current
// placement is first copied into the profile, because Init restores the figures from there;
// without it, unsaved moves would be lost. Nothing is sent to the backend here.
void PreGamePanel::OnCharacterListUpdated()
{
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->campaignGrid = ReadFormation();
    // Cleared only after the formation has been read from it, and before Init fills it again.
    if (Grid* grid = TheGrid())
        grid->Clear();
    Init();
}

void PreGamePanel::OnFightBtnClick()
{
    AnalyticsManager::LevelStart();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(SoundKeys::FightButton);
    if (GameManager* game = GameManager::Instance())
        game->StopCampaignTheme(0.0f);
    SaveFormation();
    BackendManager::IncreaseQuestCounter(kStartBattleQuest, nullptr);
    // Keeps a second press during the fade from starting the fight twice; OnActivated allows
    // clicks again.
    SetCanClick(false);
    FXManager* fade = FXManager::Instance();
    if (!fade)
    {
        // With no fade to wait for, the fight starts at once.
        OnFadeInStartFight();
        return;
    }
    // The callback holds a Ref instead of a bare pointer and checks it when the fade ends, as the
    // panel may be gone by then.
    FXManager::onFadeInFinishedAction.Add(
        [self = Ref<PreGamePanel>(this)]
        {
            if (PreGamePanel* panel = self.Get())
                panel->OnFadeInStartFight();
        });
    // Started after the callback is added, so the end of the fade cannot be missed.
    fade->FadeIn();
}

// The listeners set up the fight first, then the game panel opens, and only then does the screen
// fade back, so the change stays hidden.
void PreGamePanel::OnFadeInStartFight()
{
    onFightBtnClick.Invoke();
    GamePanel().OpenAndInit();
    if (FXManager* fade = FXManager::Instance())
        fade->FadeOut();
    if (GameManager* game = GameManager::Instance())
        game->PlayCombatTheme();
}

// Saves the formation as the fight button does, so placements survive leaving. The panel change
// waits for OnFadeInReturnToMainMenu, and both paths return false.
bool PreGamePanel::OnBackAction()
{
    SaveFormation();
    FXManager* fade = FXManager::Instance();
    if (!fade)
    {
        OnFadeInReturnToMainMenu();
        return false;
    }
    FXManager::onFadeInFinishedAction.Add(
        [self = Ref<PreGamePanel>(this)]
        {
            if (PreGamePanel* panel = self.Get())
                panel->OnFadeInReturnToMainMenu();
        });
    fade->FadeIn();
    return false;
}

void PreGamePanel::OnFadeInReturnToMainMenu()
{
    if (AUIManager* ui = UIManager.Get())
    {
        ui->OpenPanel<CampaignPanel>(true, false);
        // Acts on the current panel, so the campaign panel has to be opened first.
        ui->SetCurrentPanelAsRoot();
    }
    if (FXManager* fade = FXManager::Instance())
        fade->FadeOut();
}

ATopBars& PreGamePanel::TopBars() const
{
    static NullTopBars none;
    return m_topBars ? *m_topBars : none;
}

AGamePanel& PreGamePanel::GamePanel() const
{
    static NullGamePanel none;
    return m_gamePanel ? *m_gamePanel : none;
}

} // namespace ostrel
