// Team set-up's bench over the real formation grid, for the bench card tests: the grid scene of
// the staging tests (shipped assets, preview templates, main camera, event system, game flow in
// team set-up, injected touches), the shipped hero catalog with an account owning the bench's
// heroes, and a horizontal bench of their cards along the bottom edge.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/ApplicationManager.h"
#include "framework/UIServices.h"
#include "framework/UiTheme.h"
#include "screens/heroes/BenchCharacterCard.h"
#include "screens/heroes/BenchCharacterCardBuilder.h"
#include "screens/heroes/CharacterCardBuilder.h"
#include "tests/screens/heroes/HeroAccount.h"
#include "tests/staging/GridFixture.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ostrel::testing
{

class BenchFixture : public GridFixture
{
protected:
    static constexpr float kBenchHeight = 190.0f;
    static constexpr float kCardStep = CharacterCardBuilder::kCardSize.x + 10.0f;
    // The owned level of the bench's heroes, which their figures show.
    static constexpr std::int32_t kLevel = 7;

    explicit BenchFixture(std::unique_ptr<ARenderBackend> backend = nullptr,
                          std::vector<std::string> heroes = {"Kops", "Lyra", "Brutos", "Izael", "Neit"})
        : GridFixture(std::move(backend))
    {
        ApplicationManager::ResetStatics();
        for (const std::string& hero : heroes)
            account.Own(hero, kLevel);
        canvas = &UiFactory::CreateCanvas(engine, "TeamSetUp");
        RectTransform& bench = UiFactory::CreateNode(canvas->GetObject(), "Bench", {540.0f, kBenchHeight});
        bench.SetPinned({0.5f, 0.0f}, {0.0f, 0.0f}, {540.0f, kBenchHeight});
        bench.GetObject().AddComponent<UiImage>()->color = UiTheme::kBackdrop;
        scroll = bench.GetObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        RectTransform& content = UiFactory::CreateNode(bench.GetObject(), "Content");
        content.SetPinned({0.0f, 0.5f}, {0.0f, 0.0f},
                          {20.0f + kCardStep * static_cast<float>(heroes.size()), kBenchHeight});
        scroll->content = &content;
        for (std::size_t i = 0; i < heroes.size(); ++i)
        {
            BenchCharacterCard& card =
                BenchCharacterCardBuilder::Build(content.GetObject(), assets, heroes[i]);
            auto* rect = card.GetObject().GetComponent<RectTransform>();
            rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
            rect->anchoredPosition = {10.0f + kCardStep * (static_cast<float>(i) + 0.5f), 0.0f};
            card.Init(heroes[i], scroll, BenchCharacterCard::DraggingState::Enabled);
            cards[heroes[i]] = &card;
        }
        soundToken = UIServices::playSound.Add([this](UIServices::Sound sound) { sounds.push_back(sound); });
        engine.Step();
    }

    ~BenchFixture() override
    {
        UIServices::playSound.Remove(soundToken);
        ApplicationManager::ResetStatics();
    }

    BenchCharacterCard& Card(const std::string& hero) { return *cards.at(hero); }

    // The touch point (canvas pixels, y down) of a hero's card centre.
    Vec2 CardPoint(const std::string& hero) const
    {
        const auto point = Canvas::FindNodeInputPoint(engine, "BenchCard_" + hero);
        EXPECT_TRUE(point) << hero;
        return point.value_or(Vec2{});
    }

    // A touch (y down) for a canvas drag (y up) of `length` units at `degrees` from straight up.
    static Vec2 Along(float degrees, float length)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        return {std::sin(radians) * length, -std::cos(radians) * length};
    }

    // Press, moves one frame each through `path` (touch points), no release.
    void Hold(Vec2 from, std::initializer_list<Vec2> path)
    {
        input.InjectTouchDown(0, from);
        engine.Step();
        for (const Vec2 point : path)
        {
            input.InjectTouchMove(0, point);
            engine.Step();
        }
    }
    void Release(Vec2 at)
    {
        input.InjectTouchUp(0, at);
        engine.Step();
    }

    // Drags a card to a touch point and lets go there.
    void DragCardTo(const std::string& hero, Vec2 to)
    {
        const Vec2 from = CardPoint(hero);
        Hold(from, {from + Vec2{0.0f, -30.0f}, to});
        Release(to);
    }

    HeroAccount account{engine};
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    std::map<std::string, BenchCharacterCard*> cards;
    std::vector<UIServices::Sound> sounds;
    EventToken soundToken = 0;
};

} // namespace ostrel::testing
