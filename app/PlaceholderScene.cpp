#include "app/PlaceholderScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <array>
#include <string>

namespace ostrel
{

namespace
{

// Makes the squad swing now and then, so the window shows the pose working.
class PlaceholderPuppeteer final : public Component
{
protected:
    void OnFrame() override
    {
        m_clock += GetEngine().time().deltaTime;
        if (m_clock < 1.5f)
            return;
        m_clock = 0.0f;
        const auto animators = GetObject().GetComponentsInChildren<Animator>();
        if (animators.empty())
            return;
        m_next = (m_next + 1) % animators.size();
        animators[m_next]->SetTrigger(m_next % 2 == 0 ? "attack" : "Victory");
    }

private:
    float m_clock = 0.0f;
    std::size_t m_next = 0;
};

Object* AddSprite(Engine& engine, Object* parent, const std::string& name, const std::string& sprite,
                  Vec3 position, Vec2 size, int order)
{
    Object* object = engine.CreateObject(name, parent);
    object->transform().localPosition = position;
    auto* renderer = object->AddComponent<SpriteRenderer>(sprite);
    renderer->size = size;
    renderer->sortingOrder = order;
    return object;
}

void AddOverlay(Object& owner)
{
    if (!RenderSystem::Exists())
        return;
    RenderSystem::Current().collectOverlay.Add(
        owner,
        [](DrawList& list)
        {
            const DrawSortKey key{DrawList::kOverlayCamera, 0, 0, 0};
            QuadCommand bar;
            bar.sprite = "ui/white";
            bar.rect = {0.0f, 0.0f, 540.0f, 96.0f};
            bar.color = Color::FromRgb(0x000000, 0.55f);
            list.AddQuad(key, bar);

            TextCommand title;
            title.text = "ostrelfane";
            title.font = "DejaVuSans-Bold";
            title.fontSize = 44.0f;
            title.rect = {0.0f, 14.0f, 540.0f, 60.0f};
            title.horizontalAlign = TextCommand::HorizontalAlign::Center;
            title.verticalAlign = TextCommand::VerticalAlign::Middle;
            title.outlineColor = Color::FromRgb(0x3A1C08);
            title.outlineWidth = 2.0f;
            title.color = Color::FromRgb(0xFFE9A8);
            list.AddText(key, title);

            QuadCommand footer;
            footer.sprite = "ui/rounded";
            footer.rect = {40.0f, 860.0f, 460.0f, 64.0f};
            footer.cornerColors = {Color::FromRgb(0x4F8FE0), Color::FromRgb(0x4F8FE0),
                                   Color::FromRgb(0x1F3F80), Color::FromRgb(0x1F3F80)};
            list.AddQuad(key, footer);

            TextCommand hint;
            hint.text = "Placeholder art: <b>heroes</b> vs <color=#FF8A6A>monsters</color>";
            hint.richText = true;
            hint.fontSize = 22.0f;
            hint.rect = footer.rect;
            hint.horizontalAlign = TextCommand::HorizontalAlign::Center;
            hint.verticalAlign = TextCommand::VerticalAlign::Middle;
            list.AddText(key, hint);
        });
}

} // namespace

void BuildPlaceholderScene(Engine& engine)
{
    Engine::BuildScope build(engine);
    Object* cameraObject = engine.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(9.6f);

    Object* root = engine.CreateObject("Placeholder");
    AddSprite(engine, root, "Backdrop", "backdrop/xian", {0.0f, 0.0f}, {10.8f, 19.2f}, -100);

    const std::array<const char*, 4> bonuses{"atk", "def", "crit", "energy"};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const float x = -3.0f + 2.0f * static_cast<float>(column);
            const float y = -5.5f + 1.7f * static_cast<float>(row);
            AddSprite(engine, root, "Tile",
                      std::string("tile/") + bonuses[static_cast<std::size_t>((row + column) % 4)], {x, y},
                      {1.9f, 1.66f}, -10);
        }

    Object* squad = engine.CreateObject("Squad", root);
    squad->AddComponent<PlaceholderPuppeteer>();
    const std::array<const char*, 4> heroes{"fire_mage", "ice_knight", "storm_archer", "stone_guard"};
    for (std::size_t i = 0; i < heroes.size(); ++i)
    {
        Object* hero = AddSprite(engine, squad, heroes[i], std::string("hero/") + heroes[i],
                                 {-3.0f + 2.0f * static_cast<float>(i), -3.8f}, {1.5f, 1.5f}, 10);
        auto* animator = hero->AddComponent<Animator>();
        animator->AddTrigger("attack");
        animator->AddTrigger("Victory");
        animator->proceduralPose = true;
    }
    const std::array<const char*, 3> monsters{"goblin", "slime", "wraith"};
    for (std::size_t i = 0; i < monsters.size(); ++i)
        AddSprite(engine, root, monsters[i], std::string("monster/") + monsters[i],
                  {-3.0f + 3.0f * static_cast<float>(i), 3.2f}, {2.0f, 2.0f}, 10);
    const std::array<const char*, 4> icons{"gold", "energy", "crystal", "xp"};
    for (std::size_t i = 0; i < icons.size(); ++i)
        AddSprite(engine, root, icons[i], std::string("icon/") + icons[i],
                  {-3.0f + 2.0f * static_cast<float>(i), 6.6f}, {1.0f, 1.0f}, 20);

    Object* link = engine.CreateObject("Link", root);
    auto* line = link->AddComponent<LineRenderer>();
    line->positions = {{-1.0f, -3.0f}, {0.0f, 2.4f}};
    line->startColor = Color::FromRgb(0x9BE7FF, 0.9f);
    line->endColor = Color::FromRgb(0x9BE7FF, 0.1f);
    line->sortingOrder = 5;

    Object* sparkles = engine.CreateObject("Sparkles", root);
    sparkles->transform().localPosition = {0.0f, -0.5f};
    auto* particles = sparkles->AddComponent<ParticleSystem>();
    particles->startColor = Color::FromRgb(0xFFD36A);
    particles->endColor = Color::FromRgb(0xFF5A2A, 0.0f);
    particles->startSpeed = {1.0f, 2.5f};
    particles->startLifetime = {0.8f, 1.6f};
    particles->startSize = {0.15f, 0.35f};
    particles->shapeSpread = 70.0f;
    particles->rateOverTime = 30.0f;
    particles->sortingOrder = 30;

    AddOverlay(*root);
}

} // namespace ostrel
