// Builds the settings popup and the avatar choice it opens, over the theme.
#pragma once

namespace ostrel
{

class AvatarSelectionPopup;
class GameAssets;
class GameDatas;
class Object;
class SettingsPopup;

struct SettingsPopupBuilder
{
    struct Built
    {
        SettingsPopup& settings;
        AvatarSelectionPopup& avatars;
    };
    // Builds both under the UI manager's canvas node `canvas`; the assets and saved data must
    // outlive them.
    static Built Build(Object& canvas, const GameAssets& assets, GameDatas& datas);
};

} // namespace ostrel
