/*
 * Assembles the bar on a rounded back image and links each element to the component that redraws
 * it. Placeholder avatars are registered first, so that a picture can be found under the saved
 * avatar's name when the bar is first shown. The texts start empty and the experience at 0,
 * because the component fills them in when it is activated.
 */
#include "screens/campaign/PlayerInfoTopCanvasBuilder.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/campaign/PlayerInfoTopCanvas.h"

#include <string>

namespace ostrel
{

namespace
{

constexpr Vec2 kBarSize{264.0f, 90.0f};
constexpr Vec2 kBarPosition{-135.0f, 425.0f};
constexpr Vec2 kAvatarSize{72.0f, 72.0f};
constexpr Vec2 kAvatarPosition{-88.0f, 0.0f};
constexpr Vec2 kLineSize{170.0f, 26.0f};
constexpr Vec2 kNamePosition{38.0f, 22.0f};
constexpr Vec2 kLevelPosition{38.0f, -4.0f};
constexpr Vec2 kTrackSize{170.0f, 10.0f};
constexpr Vec2 kTrackPosition{38.0f, -28.0f};
constexpr UiTheme::TextStyle kNameStyle{20, UiTheme::kText};
constexpr UiTheme::TextStyle kLevelStyle{16, UiTheme::kText};
constexpr Color kBarBack = Color::FromRgb(0x10131C, 0.7f);

// The avatar is the settings button.
void AddAvatar(PlayerInfoTopCanvas& info)
{
    UiImage& avatar =
        UiBuilder::AddImage(info.GetObject(), "Avatar", kAvatarSize, kAvatarPosition, Color::White());
    avatar.preserveAspect = true;
    info.m_avatarImage = &avatar;
    // The button sits on the picture's own node, so the picture is also the tap area.
    info.m_settingsButton = avatar.GetObject().AddComponent<PushButton>();
}

void AddExperienceBar(PlayerInfoTopCanvas& info)
{
    Object& bar = info.GetObject();
    UiBuilder::AddImage(bar, "ExperienceTrack", kTrackSize, kTrackPosition, UiTheme::kBarTrack);
    // Added after the track with the same size and place, so it is drawn exactly over it.
    UiImage& fill = UiBuilder::AddImage(bar, "ExperienceFill", kTrackSize, kTrackPosition, UiTheme::kBarFill);
    // A filled image shows only a share of itself, which lets RefreshXPUI move the bar without
    // resizing it.
    fill.type = UiImage::Type::Filled;
    fill.SetFillAmount(0.0f);
    info.m_expFillImage = &fill;
}

} // namespace

PlayerInfoTopCanvas& PlayerInfoTopCanvasBuilder::Build(Object& canvas, const GameAssets& assets,
                                                       const GameDatas& datas)
{
    RegisterPlaceholderAvatars(assets);
    UiImage& back = UiBuilder::AddImage(canvas, "PlayerInfoBar", kBarSize, kBarPosition, kBarBack);
    back.sprite.texture = "ui/rounded";
    back.type = UiImage::Type::Sliced;
    Object& bar = back.GetObject();
    auto* info = bar.AddComponent<PlayerInfoTopCanvas>();
    // Both must be set before the bar is activated, or RefreshAvatarUI returns without drawing the
    // saved avatar.
    info->m_assets = &assets;
    info->m_datas = &datas;
    AddAvatar(*info);
    info->m_nameText = &UiBuilder::AddText(bar, "PlayerName", "", kNameStyle, kNamePosition, kLineSize);
    info->m_levelText = &UiBuilder::AddText(bar, "PlayerLevel", "", kLevelStyle, kLevelPosition, kLineSize);
    AddExperienceBar(*info);
    // Switched off once everything is linked; SetVisible(true) switches it on again.
    bar.SetActive(false);
    return *info;
}

void PlayerInfoTopCanvasBuilder::RegisterPlaceholderAvatars(const GameAssets& assets)
{
    SpriteRegistry& registry = SpriteRegistry::Get();
    for (const std::string& avatar : assets.avatars())
    {
        // Revision 0 is taken to mean that nothing is registered under the name. Skipping the
        // others keeps real pictures from being overwritten and makes a second call harmless.
        if (avatar.empty() || registry.Revision(avatar) != 0)
            continue;
        // Painted like a hero's disc, with the avatar's own initials and hue.
        if (const Image* painted = registry.Find("hero/" + avatar))
            registry.Register(avatar, *painted);
    }
}

} // namespace ostrel
