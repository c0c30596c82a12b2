// Builds the hero stat popup over the main scene's canvas: a dimmed screen, a frame with its
// title, the column of sixteen stat rows and the close button.
#pragma once

namespace ostrel
{

class CharacterStatsPopup;
class GameAssets;
class Object;

struct CharacterStatsPopupBuilder
{
    // Builds the popup under the UI manager's canvas node `canvas`, inactive; its rows are made
    // when it is first shown. `assets` is not owned and must outlive the popup.
    static CharacterStatsPopup& Build(Object& canvas, const GameAssets& assets);
};

} // namespace ostrel
