// The player-info bar: the avatar, the display name, the player level with its experience bar,
// and the settings button. It follows the account's experience, and redraws the name when the
// backend answers a name change.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/AUITopCanvas.h"
#include "framework/PushButton.h"
#include "screens/campaign/ASettingsPopup.h"

namespace ostrel
{

class GameAssets;
class GameDatas;

class PlayerInfoTopCanvas : public AUITopCanvas
{
public:
    static constexpr const char* kLevelTerm = "LVL";

    // Where an amount of experience puts the player: the level (from 1), and the share (0..1) of
    // the current level's step already earned.
    struct PlayerLevel
    {
        int level = 1;
        float fill = 0.0f;
    };
    // Leaving level L costs 35 + 25 x (L - 1) experience; negative experience counts as 0.
    static int StepCost(int level);
    static PlayerLevel LevelOf(int experience);

    // Authored.
    Ref<PushButton> m_settingsButton;
    Ref<UiImage> m_avatarImage;
    Ref<Text> m_levelText;
    Ref<Text> m_nameText;
    Ref<UiImage> m_expFillImage;
    Ref<ASettingsPopup> m_settingsPopup;
    // The avatar pictures and the saved avatar index; not owned, each must outlive the bar.
    // Null: the avatar keeps its picture.
    const GameAssets* m_assets = nullptr;
    const GameDatas* m_datas = nullptr;

    // Stores the flag and shows or hides the bar.
    void SetVisible(bool visible) override;

    // Each redraws one element from the account mirror (the avatar from the saved index).
    void RefreshNameUI();
    void RefreshAvatarUI();
    void RefreshXPUI();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void OpenSettings();

    EventToken m_settingsToken = 0;
    EventToken m_experienceToken = 0;
    EventToken m_nameAnswerToken = 0;
    // Set by the backend's name answer: the account mirror takes the new name from the same
    // answer, so the bar reads it on its next frame.
    bool m_nameDue = false;
};

} // namespace ostrel
