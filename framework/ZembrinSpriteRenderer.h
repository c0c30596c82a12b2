// Recolours the world sprite on its object: hue shift, saturation, value, grayscale and a tint,
// written as the renderer's per-object material properties ("_HueShift", "_Saturation",
// "_Value", "_GrayscaleAmount", "_Tint"), each only when the renderer's material declares it,
// plus a timed hue blend ("_HueDestination", "_HueBlend"). Our renderer has no shaders, so each
// frame (late, before drawing) the sprite is swapped for a copy painted on the CPU from the
// properties in force.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ColorAdjustment.h"

#include <memory>
#include <string>

namespace ostrel
{

class ZembrinSpriteRenderer : public Component
{
public:
    static constexpr const char* kHueShift = "_HueShift";
    static constexpr const char* kSaturation = "_Saturation";
    static constexpr const char* kValue = "_Value";
    static constexpr const char* kGrayscaleAmount = "_GrayscaleAmount";
    static constexpr const char* kTint = "_Tint";
    static constexpr const char* kHueDestination = "_HueDestination";
    static constexpr const char* kHueBlend = "_HueBlend";

    // A material declaring all seven properties at their neutral values, for sprites to share.
    static std::shared_ptr<Material> CreateMaterial();

    Color color = Color::White(); // the tint
    float hueShift = 0.0f;        // turns
    float saturation = 1.0f;
    float value = 1.0f;
    float grayscale = 0.0f;

    // The sprite renderer on this object, found on first use; nullptr when there is none.
    SpriteRenderer* renderer();

    // Store the field(s), then write the matching properties.
    void SetHSV(float hue, float sat, float val);
    void SetHueShift(float hue);
    void SetSaturation(float sat);
    void SetValue(float val);
    void SetGrayScale(float amount);

    // Blends the hue towards `to` over `duration` seconds of game time with `ease`, then commits
    // it as the hue shift. A blend already running is dropped where it stands and the new one
    // starts from blend 0.
    void BlendHue(float to, float duration, Ease ease);
    bool isBlending() const { return m_blendTween.IsActive(); }

    // Writes the five properties (each only when the renderer's material declares it) into the
    // renderer's overrides, keeping its other overrides. Without a renderer nothing is written
    // (one warning).
    void UpdatePropertyBlock(float hue, float sat, float val, float gAmount, Color tint);

    // What the properties in force ask for (overrides first, then the material, then neutral),
    // the running hue blend included.
    ColorAdjustment EffectiveAdjustment();
    Color EffectiveTint();

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    // Writes one float property when the material declares it.
    void WriteFloat(MaterialPropertyBlock& block, const char* property, float amount);
    // Writes one property into the sprite renderer's block, when there is a renderer.
    void WriteToRenderer(const char* property, float amount);
    [[nodiscard]] std::optional<float> ReadFloat(const char* property);
    void WriteBlend(const char* property, float amount);

    Ref<SpriteRenderer> m_renderer;
    bool m_searched = false;
    bool m_warnedMissing = false;
    Tween m_blendTween;
    float m_blend = 0.0f;
    // The sprite the game set, and the painted copy shown in its place.
    std::string m_sourceSprite;
    std::string m_shownSprite;
};

} // namespace ostrel
