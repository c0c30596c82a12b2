// Each currency shows one picture wherever the game names it: the money bar, a reward card, an
// offline-earnings row and a quest row take the same sprite, every currency's picture is its own,
// and each is painted in its currency's colour (gold golden, gems purple).
#include "tests/screens/heroes/CardsFixture.h"

#include "engine/render/SpriteRegistry.h"
#include "engine/ui/UiImage.h"
#include "framework/CurrencyCounter.h"
#include "screens/campaign/AFKEarningPopup.h"
#include "screens/campaign/AFKEarningPopupBuilder.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/campaign/MoneyTopCanvasBuilder.h"
#include "screens/campaign/QuestElement.h"
#include "screens/campaign/QuestElementBuilder.h"
#include "screens/heroes/EarningUI.h"
#include "screens/heroes/RewardCard.h"
#include "screens/heroes/RewardCardBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostrel::testing
{
namespace
{

// The mean colour of a picture's opaque pixels, as a hue in degrees.
float HueOf(const Image& picture)
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (const Color pixel = picture.GetPixel(x, y); pixel.a > 0.5f)
            {
                r += pixel.r;
                g += pixel.g;
                b += pixel.b;
            }
    const float high = std::max({r, g, b});
    const float spread = high - std::min({r, g, b});
    if (spread <= 0.0f)
        return 0.0f;
    float hue = high == r ? (g - b) / spread : high == g ? 2.0f + (b - r) / spread : 4.0f + (r - g) / spread;
    hue *= 60.0f;
    return hue < 0.0f ? hue + 360.0f : hue;
}

class CurrencyPicturesTest : public CardsFixture
{
protected:
    CurrencyPicturesTest()
        : money(MoneyTopCanvasBuilder::Build(*canvas, assets)),
          earnings(AFKEarningPopupBuilder::Build(*canvas, assets)),
          quest(QuestElementBuilder::Build(*canvas, assets))
    {
    }

    static std::string SpriteOf(const Object* node)
    {
        const UiImage* image = node ? node->GetComponent<UiImage>() : nullptr;
        return image ? image->sprite.texture : "(no picture)";
    }
    static std::string Counter(const Ref<CurrencyCounter>& counter)
    {
        return SpriteOf(counter && counter->m_iconRect ? &counter->m_iconRect->GetObject() : nullptr);
    }
    static std::string EarningRow(const Ref<EarningUI>& row)
    {
        return SpriteOf(row ? row->GetObject().FindChild("Icon") : nullptr);
    }
    std::string QuestRow(const char* icon) const { return SpriteOf(quest.GetObject().FindChild(icon)); }
    std::string Card(const std::string& code)
    {
        RewardCard& card = RewardCardBuilder::Build(*canvas, "Reward" + code, assets);
        card.Init({RewardType::Currency, 1, code});
        return card.m_icon->sprite.texture;
    }

    MoneyTopCanvas& money;
    AFKEarningPopup& earnings;
    QuestElement& quest;
};

TEST_F(CurrencyPicturesTest, EveryScreenShowsACurrencyWithItsOwnPictureInItsColour)
{
    struct Case
    {
        std::string code;
        std::vector<std::string> shown; // every other place that names the currency
        float hueLow;                   // degrees
        float hueHigh;
    };
    const std::vector<Case> cases{
        {"SC",
         {Counter(money.m_softCounter), EarningRow(earnings.m_softEarningUI), QuestRow("SCRewardIcon")},
         35,
         55},
        {"HC",
         {Counter(money.m_hardCounter), EarningRow(earnings.m_hardEarningUI), QuestRow("HCRewardIcon")},
         255,
         290},
        {"HE", {Counter(money.m_heroEssenceCounter), EarningRow(earnings.m_essenceEarningUI)}, 145, 185},
        {"QP", {QuestRow("QPRewardIcon")}, 10, 32},
        {"XP", {EarningRow(earnings.m_xpEarningUI)}, 200, 230},
    };
    std::vector<const Image*> pictures;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const std::string sprite = Card(c.code);
        ASSERT_FALSE(sprite.empty());
        for (const std::string& shown : c.shown)
            EXPECT_EQ(shown, sprite);
        const Image* picture = SpriteRegistry::Get().Find(sprite);
        ASSERT_NE(picture, nullptr);
        const float hue = HueOf(*picture);
        EXPECT_GE(hue, c.hueLow);
        EXPECT_LE(hue, c.hueHigh);
        for (const Image* other : pictures)
            EXPECT_NE(picture->rgba, other->rgba) << "two currencies look alike";
        pictures.push_back(picture);
    }
}

} // namespace
} // namespace ostrel::testing
