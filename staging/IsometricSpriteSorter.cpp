#include "staging/IsometricSpriteSorter.h"

#include "engine/core/Object.h"
#include "engine/io/Assert.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ostrel
{
namespace
{

std::int32_t ClampToOrder(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void IsometricSpriteSorter::Sprite::SetOrder(std::int32_t order)
{
    orderInLayer = order;
    if (ARenderer* target = renderer.Get())
        target->sortingOrder = order;
    onOrderChange.Invoke();
}

std::shared_ptr<IsometricSpriteSorter::Sprite> IsometricSpriteSorter::AddSprite(ARenderer& renderer)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->renderer = &renderer;
    sprite->orderInLayer = renderer.sortingOrder;
    m_sprites.push_back(sprite);
    if (m_setUp)
    {
        SetUp(sprite);
        m_orderChanged = true;
    }
    return sprite;
}

void IsometricSpriteSorter::AddAllSprites()
{
    for (ARenderer* renderer : GetObject().GetComponentsInChildren<ARenderer>(true))
    {
        const bool listed =
            std::any_of(m_sprites.begin(), m_sprites.end(),
                        [renderer](const auto& sprite) { return sprite->renderer == renderer; });
        const auto* particles = dynamic_cast<const ParticleSystem*>(renderer);
        if (listed || (particles && !particles->IsEnabled()))
            continue;
        std::shared_ptr<Sprite> sprite = AddSprite(*renderer);
        auto* order = renderer->GetObject().GetComponent<IsometricSpriteOrder>();
        if (!order)
            order = renderer->GetObject().AddComponent<IsometricSpriteOrder>();
        order->Init(sprite);
    }
}

void IsometricSpriteSorter::SetSortingThreshold(float threshold)
{
    OSTREL_REQUIRE(threshold > 0.0f, "a sorting step is a positive height");
    m_sortingThreshold = threshold;
}

std::int32_t IsometricSpriteSorter::StepOf(float height, float cameraY, float threshold)
{
    const float step = -(height - cameraY) / threshold;
    if (!std::isfinite(step))
        return 0;
    // Truncation towards zero, as the game always sorted (the band at the camera is doubled).
    return ClampToOrder(static_cast<std::int64_t>(std::clamp(step, -2.0e9f, 2.0e9f)));
}

void IsometricSpriteSorter::ComputeOrder()
{
    float height = GetTransform().GetPosition().y;
    if (m_pivotOffsetY != 0.0f)
        height += m_pivotOffsetY;
    const std::int32_t step = StepOf(height, currentCameraY, m_sortingThreshold);
    if (!m_orderChanged && step == m_YStep)
        return;
    m_orderChanged = false;
    m_YStep = step;
    const std::int64_t shift = static_cast<std::int64_t>(step) * sortingStep;
    for (const auto& sprite : m_sprites)
        if (ARenderer* renderer = sprite->renderer.Get())
            renderer->sortingOrder = ClampToOrder(sprite->orderInLayer + shift);
}

void IsometricSpriteSorter::SetUp(const std::shared_ptr<Sprite>& sprite)
{
    ARenderer& renderer = *sprite->renderer;
    renderer.sortingOrder = sprite->orderInLayer;
    sprite->onOrderChange.Add(*this, [this] { OnOrderChange(); });
    if (auto* order = renderer.GetObject().GetComponent<IsometricSpriteOrder>())
        order->Init(sprite);
}

void IsometricSpriteSorter::OnCreated()
{
    // Walked from the last record so that removing one never skips the next.
    for (std::size_t i = m_sprites.size(); i-- > 0;)
        if (!m_sprites[i]->renderer)
            m_sprites.erase(m_sprites.begin() + static_cast<std::ptrdiff_t>(i));
        else
            SetUp(m_sprites[i]);
    m_setUp = true;
}

void IsometricSpriteSorter::OnActivated()
{
    ComputeOrder();
}

void IsometricSpriteSorter::OnLateFrame()
{
    if (!m_sprites.empty())
        ComputeOrder();
}

void IsometricSpriteOrder::Init(std::shared_ptr<IsometricSpriteSorter::Sprite> sprite)
{
    m_sprite = std::move(sprite);
    if (m_sprite)
        newOrderInLayer = m_sprite->orderInLayer;
}

void IsometricSpriteOrder::OnStarted()
{
    if (m_sprite)
        return;
    const Object* parent = GetObject().parent();
    Log::Warning("I am not linked to a Sprite Sorter : " + GetObject().name() + " // " +
                 (parent ? parent->name() : std::string()));
}

void IsometricSpriteOrder::OnFrame()
{
    if (m_sprite && newOrderInLayer != m_sprite->orderInLayer)
        m_sprite->SetOrder(newOrderInLayer);
}

} // namespace ostrel
