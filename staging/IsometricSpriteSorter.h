// The height sorter of one model: it shifts the drawing order of all the model's sprites in steps
// as the model moves up and down the battlefield, so a figure lower on the screen is drawn over
// one higher up while the model's own sprites keep their layering inside each step's band.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ARenderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ostrel
{

class IsometricSpriteSorter : public Component
{
public:
    // One sorted renderer and its base drawing order (the order inside the model's band).
    struct Sprite
    {
        Ref<ARenderer> renderer;
        std::int32_t orderInLayer = 0;
        // Raised by SetOrder; the sorter re-applies the model on its next late frame.
        Event<> onOrderChange;

        // Stores the base order, applies it to the renderer at once and raises onOrderChange.
        void SetOrder(std::int32_t order);
    };

    // Written by the scene's sorter manager each late frame: the orders one step adds, and the
    // world height of the camera the steps are counted from.
    static inline std::int32_t sortingStep = 50;
    static inline float currentCameraY = 0.0f;

    // The authored records, shared with the order components that link to them.
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return m_sprites; }
    // Appends a record for `renderer` with its current drawing order; before the sorter is
    // created this is authoring, after it the record is set up at once.
    std::shared_ptr<Sprite> AddSprite(ARenderer& renderer);
    // Authoring: a record for every renderer below the sorter not listed yet (disabled particle
    // systems skipped), each given an IsometricSpriteOrder linked to its record.
    void AddAllSprites();

    std::int32_t YStep() const { return m_YStep; }
    void SetYStep(std::int32_t step) { m_YStep = step; }
    // World units added to the sorter's height: the model's local y minus the pivot's local y.
    void pivotOffset(float offset) { m_pivotOffsetY = offset; }
    // World height of one step; a precondition: above 0.
    float sortingThreshold() const { return m_sortingThreshold; }
    void SetSortingThreshold(float threshold);

    // Applies base order + step x sortingStep to every sprite when the step or a base order
    // changed since the last application; the step is truncated towards zero, so the band at
    // the camera's height is two steps wide. Orders are clamped to the 32-bit range.
    void ComputeOrder();
    void OnOrderChange() { m_orderChanged = true; }

    // The step of a height (world y plus pivot offset) against the camera height.
    static std::int32_t StepOf(float height, float cameraY, float threshold);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnLateFrame() override;

private:
    void SetUp(const std::shared_ptr<Sprite>& sprite);

    std::vector<std::shared_ptr<Sprite>> m_sprites;
    float m_pivotOffsetY = 0.0f;
    float m_sortingThreshold = 0.025f;
    std::int32_t m_YStep = 0;
    bool m_orderChanged = false;
    bool m_setUp = false;
};

// Sits on each sorted renderer's object: an animation (or a builder) changes the renderer's base
// order through `newOrderInLayer`, and the sorter re-applies the whole model.
class IsometricSpriteOrder : public Component
{
public:
    // The base order wanted; copied from the record when linked.
    std::int32_t newOrderInLayer = 0;

    void Init(std::shared_ptr<IsometricSpriteSorter::Sprite> sprite);
    const IsometricSpriteSorter::Sprite* sprite() const { return m_sprite.get(); }

protected:
    // Warns when started without a link.
    void OnStarted() override;
    void OnFrame() override;

private:
    std::shared_ptr<IsometricSpriteSorter::Sprite> m_sprite;
};

} // namespace ostrel
