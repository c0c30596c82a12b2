/*
 * Draws one hero's biography and, on a first reading, runs a two-step exchange with the server.
 * Init fills texts and pictures at once, then MarkBiographyRead, AskReward and EndReward follow
 * one another through the answers' callbacks. m_rewardPending spans that exchange and keeps a
 * second one from starting beside it. The previous and next buttons go to the base class, which
 * raises events; the tab does not choose the neighbouring hero itself.
 */
#include "screens/heroes/HeroStoryPanel.h"

#include "engine/core/Object.h"
#include "engine/locale/LocalisationTable.h"
#include "engine/ui/LocalizedText.h"
#include "framework/AUIManager.h"
#include "progression/GameAssets.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "progression/rules/RewardInfo.h"
#include "screens/heroes/RewardClaimPopup.h"

#include <map>
#include <string_view>

namespace ostrel
{

namespace
{

constexpr const char* kBusyMessage = "Connecting";
constexpr const char* kRewardCurrency = "HC";

// Term keys take ASCII upper-casing: a culture's rules would name terms the table lacks.
std::string HeroTerm(const std::string& heroId, std::string_view suffix)
{
    // Hero id "abc" with suffix "_TITLE" gives "HERO/ABC_TITLE".
    return "HERO/" + LocalisationTable::ToUpperAscii(heroId) + std::string(suffix);
}

void SetText(const Ref<Text>& text, const std::string& value)
{
    if (Text* shown = text.Get())
        shown->SetText(value);
}

void SetSprite(const Ref<UiImage>& image, const std::string& sprite)
{
    if (UiImage* shown = image.Get())
        shown->sprite.texture = sprite;
}

} // namespace

void HeroStoryPanel::Init(const std::string& heroId)
{
    FillTexts(heroId);
    FillPictures(heroId);
    // The bar is narrowed to the currency the reward is paid in.
    MoneyTopBar().Init({kRewardCurrency});
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const PlayerCharacter* hero = profile ? profile->GetCharacterData(heroId) : nullptr;
    // A hero the profile has no entry for is still drawn, but nothing is sent for it.
    if (hero && !hero->biographyRead && !m_rewardPending)
        MarkBiographyRead(heroId);
}

void HeroStoryPanel::FillTexts(const std::string& heroId)
{
    const GameAssets::CharacterAssetsSO* hero = m_assets ? m_assets->GetCharacterAssets(heroId) : nullptr;
    // A hero the registry lacks is shown by its id; title and story depend on the terms alone, so
    // they are filled even without a registry.
    SetText(m_characterName, hero ? hero->name : heroId);
    SetText(m_characterTitle, LocalizedText::Translate(HeroTerm(heroId, "_TITLE")));
    SetText(m_characterStory, LocalizedText::Translate(HeroTerm(heroId, "_STORY")));
}

void HeroStoryPanel::FillPictures(const std::string& heroId)
{
    const GameAssets::CharacterAssetsSO* hero = m_assets ? m_assets->GetCharacterAssets(heroId) : nullptr;
    // The pictures keep what they showed before when there is no registry or no entry for the
    // hero.
    if (!hero)
        return;
    SetSprite(m_characterPreview, hero->characterSprite);
    const GameAssets::Faction& faction = m_assets->GetFaction(hero->factionType);
    SetSprite(m_factionBackground, faction.factionStorySprite);
    SetSprite(m_factionIcon, faction.factionStoryIconSprite);
}

void HeroStoryPanel::MarkBiographyRead(const std::string& heroId)
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    const std::optional<std::string> backendId = profile ? profile->GetBackendID(heroId) : std::nullopt;
    // The server knows the hero by its backend id. Leaving here, before the flag is set, lets a
    // later opening try again.
    if (!backendId)
        return;
    // Set before sending: stepping to another unread hero while the request is out draws that hero
    // but starts no second exchange.
    m_rewardPending = true;
    if (AUIManager* ui = UIManager())
        ui->OpenProcessingPopup(kBusyMessage);
    // The server pays the reward only for a biography it knows is read, so the write goes first;
    // a reward asked for before it would be refused, and one asked for without it could be asked
    // for again at every opening.
    Ref<HeroStoryPanel> self(this);
    BackendManager::UpdateCharacterData(*backendId, {{"biographyRead", "1"}},
                                        [self](bool success)
                                        {
                                            // The answer can arrive after the tab is gone, so the
                                            // callback holds a Ref and tests it instead of using a
                                            // bare this.
                                            if (!self)
                                                return;
                                            if (success)
                                                self->AskReward();
                                            else
                                                self->EndReward();
                                        });
}

void HeroStoryPanel::AskReward()
{
    Ref<HeroStoryPanel> self(this);
    BackendManager::AddCurrency(kRewardCurrency, kStoryReward,
                                [self](bool success)
                                {
                                    if (!self)
                                        return;
                                    // The flag and the busy popup are cleared for a grant and a
                                    // refusal alike, and before the reward popup is opened.
                                    self->EndReward();
                                    AUIManager* ui = self->UIManager();
                                    if (success && ui)
                                        ui->OpenPopup<RewardClaimPopup>().Init({RewardInfo{
                                            RewardType::Currency, kStoryReward, kRewardCurrency}});
                                });
}

void HeroStoryPanel::EndReward()
{
    m_rewardPending = false;
    if (AUIManager* ui = UIManager())
        ui->CloseProcessingPopup();
}

void HeroStoryPanel::OnCreated()
{
    HeroSubPanel::OnCreated();
    // A button left empty is skipped here and in OnDestroyed; the tokens are kept so that exactly
    // these handlers can be removed.
    if (m_nextHeroBtn)
        m_nextToken = m_nextHeroBtn->onClick.Add(*this, [this] { InitNextCharacter(); });
    if (m_prevHeroBtn)
        m_previousToken = m_prevHeroBtn->onClick.Add(*this, [this] { InitPrevCharacter(); });
}

void HeroStoryPanel::OnDestroyed()
{
    if (m_nextHeroBtn)
        m_nextHeroBtn->onClick.Remove(m_nextToken);
    if (m_prevHeroBtn)
        m_prevHeroBtn->onClick.Remove(m_previousToken);
    HeroSubPanel::OnDestroyed();
}

} // namespace ostrel
