// The hero panel's story tab: the hero's name, title, biography, picture and faction, and the
// one-time reward of 100 "HC" for reading a biography the first time.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "screens/heroes/HeroSubPanel.h"

#include <string>

namespace ostrel
{

class GameAssets;

class HeroStoryPanel : public HeroSubPanel
{
public:
    // The reward for a first reading, in "HC".
    static constexpr int kStoryReward = 100;

    // Authored.
    Ref<Text> m_characterName;
    Ref<Text> m_characterTitle;
    Ref<Text> m_characterStory;
    Ref<UiImage> m_characterPreview;
    Ref<UiImage> m_factionBackground;
    Ref<UiImage> m_factionIcon;
    Ref<PushButton> m_nextHeroBtn;
    Ref<PushButton> m_prevHeroBtn;
    // The asset registry the pictures come from. Not owned; must outlive the tab. Null: the tab
    // shows the texts only.
    const GameAssets* m_assets = nullptr;

    // Fills the tab for owned hero `heroId`. A biography not read yet is marked read on the
    // server first; only once that write succeeded is the reward asked for, and the reward popup
    // shows only when the reward was granted. A failed step leaves the rest unsent (the next
    // opening tries again) under the busy indicator's close. Nothing is sent while an earlier
    // reading's requests are still out.
    void Init(const std::string& heroId) override;

    // True from the write's sending to the reward's answer (or the write's failure).
    bool isRewardPending() const { return m_rewardPending; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void FillTexts(const std::string& heroId);
    void FillPictures(const std::string& heroId);
    void MarkBiographyRead(const std::string& heroId);
    void AskReward();
    void EndReward();

    bool m_rewardPending = false;
    EventToken m_nextToken = 0;
    EventToken m_previousToken = 0;
};

} // namespace ostrel
