// Builds the player-info bar at the top left of the screen: the avatar (a tap opens the settings),
// the display name, the level line and the experience bar; and the avatars' placeholder pictures.
#pragma once

namespace ostrel
{

class GameAssets;
class GameDatas;
class Object;
class PlayerInfoTopCanvas;

struct PlayerInfoTopCanvasBuilder
{
    // Builds it, hidden, under the UI manager's canvas node `canvas`, drawing the avatar that
    // `datas` saved from the pictures of `assets` (neither owned; both outlive the bar).
    static PlayerInfoTopCanvas& Build(Object& canvas, const GameAssets& assets, const GameDatas& datas);
    // Registers a placeholder picture under every avatar name of `assets` that has none yet.
    static void RegisterPlaceholderAvatars(const GameAssets& assets);
};

} // namespace ostrel
