// Builds the rating popup: a row of stars over the like page and the rate page.
#pragma once

namespace ostrel
{

class GameDatas;
class Object;
class RatingPopup;

struct RatingPopupBuilder
{
    static constexpr int kStarCount = 5;
    // Builds it under the UI manager's canvas node `canvas`; the saved data must outlive it.
    static RatingPopup& Build(Object& canvas, GameDatas& datas);
};

} // namespace ostrel
