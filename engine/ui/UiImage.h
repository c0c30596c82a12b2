// The UI's image: a sprite (or a plain colour) drawn simple, nine-sliced, tiled or filled.
// Subclasses that recolour their mesh override PopulateMesh. (A picture in memory is
// engine/render's Image.)
#pragma once

#include "engine/ui/Graphic.h"

#include <vector>

namespace ostrel
{

class UiImage : public AGraphic
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
    };
    // Tiled images never emit more quads than this; smaller tiles grow until they fit.
    static constexpr int kMaxTiles = 1024;

    UiSprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0: the fill grows from the left (horizontal) or bottom (vertical); 1: from the right or top.
    int fillOrigin = 0;
    // Simple and filled images keep the sprite's aspect inside the box.
    bool preserveAspect = false;
    // Sliced images draw their middle part.
    bool fillCenter = true;

    // Share of a filled image shown, 0..1.
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1; a value that is not a number shows nothing.
    void SetFillAmount(float amount);

    void Draw(const DrawContext& context) const override;

    // The quads of this image for its box, before fading and clipping.
    virtual void PopulateMesh(std::vector<UiQuad>& quads, const DrawContext& context) const;

protected:
    // The box shrunk to the sprite's aspect when asked, moved by the removed amount x pivot.
    UiRect GetDrawingRect(const DrawContext& context) const;

private:
    void PopulateSliced(std::vector<UiQuad>& quads, const DrawContext& context) const;
    void PopulateTiled(std::vector<UiQuad>& quads, const DrawContext& context) const;
    void PopulateFilled(std::vector<UiQuad>& quads, const DrawContext& context) const;

    float m_fillAmount = 1.0f;
    // Reused between frames so drawing allocates nothing once warm.
    mutable std::vector<UiQuad> m_quads;
};

} // namespace ostrel
