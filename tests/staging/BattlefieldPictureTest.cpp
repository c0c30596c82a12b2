// A frame of a fight in progress on the battlefield the main scene builds (five heroes against
// eight enemies in the combat manager's debug fight), drawn by the software renderer and left as
// build/battlefield.png for a person to look at.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlOffscreenBackend.h"
#include "staging/BackgroundManager.h"
#include "staging/CharacterModel.h"
#include "staging/GameManager.h"
#include "staging/GridBuilder.h"
#include "tests/support/BattlefieldScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace ostrel::testing
{
namespace
{

struct Figure
{
    const ASensibleEntity* entity;
    std::vector<const SpriteRenderer*> sprites;
};

std::vector<Figure> FiguresOf(CombatManager& manager)
{
    std::vector<Figure> figures;
    for (const EntityList* side : {&manager.playerEntities, &manager.enemyEntities})
        for (const Ref<ASensibleEntity>& listed : *side)
        {
            const ASensibleEntity* entity = listed.Get();
            const Object* model = entity ? entity->m_characterModel.Get() : nullptr;
            if (!model)
                continue;
            Figure& figure = figures.emplace_back();
            figure.entity = entity;
            for (const SpriteRenderer* sprite : model->GetComponentsInChildren<SpriteRenderer>())
                figure.sprites.push_back(sprite);
        }
    return figures;
}

float FeetY(const Figure& figure)
{
    return figure.entity->m_characterModel->transform().GetPosition().y;
}

TEST(BattlefieldPicture, AFightInProgressShowsEveryFighterSortedByHeight)
{
    std::string error;
    auto backend = SdlOffscreenBackend::Create({540.0f, 960.0f}, error);
    if (!backend)
        GTEST_SKIP() << "no software renderer: " << error;
    SdlOffscreenBackend* offscreen = backend.get();
    BattlefieldScene scene(std::move(backend), MidFightSquads());
    ASSERT_TRUE(scene.errors.empty()) << scene.errors.front();
    ASSERT_TRUE(scene.problems.empty()) << scene.problems.Lines().front();
    scene.battlefield.background->ChangeBackground(FactionType::Quetzal, false);
    scene.battlefield.gameManager->SetGameState(GameManager::GameStatus::InGame);

    // Past the entrance and the start: the sides walk at each other and trade the first blows.
    scene.RunSeconds(2.5f);
    CombatManager& manager = *scene.battlefield.combatManager;
    ASSERT_EQ(manager.GetCombatState(), ACombatManager::CombatState::Fighting);
    const std::vector<Figure> figures = FiguresOf(manager);
    ASSERT_EQ(figures.size(), MidFightSquads().size()) << "every fighter is drawn by its model";

    // The draw list films the backdrop, the grid's tiles and every model sprite of every fighter
    // with its sorted order.
    std::multiset<std::int32_t> drawnOrders;
    std::set<std::string> drawnSprites;
    for (const DrawCommand& command : scene.render->lastDrawList().commands())
        if (command.kind == DrawCommand::Kind::Quad && command.key.layer == 0)
        {
            drawnOrders.insert(command.key.order);
            drawnSprites.insert(command.quad.sprite);
        }
    EXPECT_TRUE(drawnSprites.contains("backdrop/quetzal"));
    EXPECT_TRUE(drawnSprites.contains(GridBuilder::kNormalTile));
    for (const Figure& figure : figures)
    {
        SCOPED_TRACE(figure.entity->id);
        ASSERT_FALSE(figure.sprites.empty());
        for (const SpriteRenderer* sprite : figure.sprites)
            EXPECT_TRUE(drawnOrders.contains(sprite->sortingOrder));
    }
    // A figure standing lower is drawn over one standing higher: all its orders are above.
    for (const Figure& lower : figures)
        for (const Figure& upper : figures)
            if (FeetY(upper) - FeetY(lower) > 0.1f)
            {
                SCOPED_TRACE(lower.entity->id + " below " + upper.entity->id);
                const auto lowest =
                    std::min_element(lower.sprites.begin(), lower.sprites.end(),
                                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
                const auto highest =
                    std::max_element(upper.sprites.begin(), upper.sprites.end(),
                                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
                EXPECT_GT((*lowest)->sortingOrder, (*highest)->sortingOrder);
            }

    const std::string path = (std::filesystem::current_path() / "battlefield.png").string();
    ASSERT_TRUE(offscreen->SaveScreenshot(path));
    const auto image = LoadPng(path, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 960);
    // Every fighter's body shows over the backdrop at its place on the picture.
    const Camera& camera = *scene.battlefield.mainCamera;
    const Color backdrop = image->GetPixel(10, 10);
    for (const Figure& figure : figures)
    {
        SCOPED_TRACE(figure.entity->id);
        const Vec2 body = camera.WorldToScreen(figure.entity->pivotTransform->transform().GetPosition());
        ASSERT_TRUE(body.x > 0.0f && body.x < 540.0f && body.y > 0.0f && body.y < 960.0f)
            << "inside the picture";
        const Color shown = image->GetPixel(static_cast<int>(body.x), static_cast<int>(body.y));
        EXPECT_GT(std::fabs(shown.r - backdrop.r) + std::fabs(shown.g - backdrop.g) +
                      std::fabs(shown.b - backdrop.b),
                  0.1f);
    }
}

} // namespace
} // namespace ostrel::testing
