#include "framework/ZembrinSpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/io/Log.h"
#include "framework/RecolorCache.h"

namespace ostrel
{

std::shared_ptr<Material> ZembrinSpriteRenderer::CreateMaterial()
{
    return std::make_shared<Material>(
        "ZembrinSprite", std::vector<std::pair<std::string, MaterialValue>>{{kHueShift, 0.0f},
                                                                            {kSaturation, 1.0f},
                                                                            {kValue, 1.0f},
                                                                            {kGrayscaleAmount, 0.0f},
                                                                            {kTint, Color::White()},
                                                                            {kHueDestination, 0.0f},
                                                                            {kHueBlend, 0.0f}});
}

SpriteRenderer* ZembrinSpriteRenderer::renderer()
{
    if (!m_renderer && !m_searched)
    {
        m_renderer = GetObject().GetComponent<SpriteRenderer>();
        m_searched = true;
    }
    return m_renderer.Get();
}

void ZembrinSpriteRenderer::WriteToRenderer(const char* property, float amount)
{
    if (SpriteRenderer* target = renderer())
    {
        MaterialPropertyBlock block = target->propertyBlock();
        WriteFloat(block, property, amount);
        target->SetPropertyBlock(block);
    }
}

void ZembrinSpriteRenderer::SetHSV(float hue, float sat, float val)
{
    hueShift = hue;
    saturation = sat;
    value = val;
    if (SpriteRenderer* target = renderer())
    {
        MaterialPropertyBlock block = target->propertyBlock();
        WriteFloat(block, kHueShift, hue);
        WriteFloat(block, kSaturation, sat);
        WriteFloat(block, kValue, val);
        target->SetPropertyBlock(block);
    }
}

void ZembrinSpriteRenderer::SetHueShift(float hue)
{
    hueShift = hue;
    WriteToRenderer(kHueShift, hue);
}

void ZembrinSpriteRenderer::SetSaturation(float sat)
{
    saturation = sat;
    WriteToRenderer(kSaturation, sat);
}

void ZembrinSpriteRenderer::SetValue(float val)
{
    value = val;
    WriteToRenderer(kValue, val);
}

void ZembrinSpriteRenderer::SetGrayScale(float amount)
{
    grayscale = amount;
    WriteToRenderer(kGrayscaleAmount, amount);
}

void ZembrinSpriteRenderer::BlendHue(float to, float duration, Ease ease)
{
    // Dropping the old blend rather than leaving it paused: a paused tween would never finish
    // and would stay in the tween pool for the life of this sprite.
    m_blendTween.Kill();
    WriteBlend(kHueDestination, to);
    m_blend = 0.0f;
    WriteBlend(kHueBlend, 0.0f);
    m_blendTween = GetEngine()
                       .tweens()
                       .To([this] { return m_blend; },
                           [this](float blend)
                           {
                               m_blend = blend;
                               WriteBlend(kHueBlend, blend);
                           },
                           1.0f, duration, this)
                       .SetEase(ease)
                       .LinkTo(handleId())
                       .OnComplete(
                           [this, to]
                           {
                               WriteBlend(kHueShift, to);
                               m_blend = 0.0f;
                               WriteBlend(kHueBlend, 0.0f);
                               hueShift = to;
                           });
}

void ZembrinSpriteRenderer::UpdatePropertyBlock(float hue, float sat, float val, float gAmount, Color tint)
{
    SpriteRenderer* target = renderer();
    if (!target)
    {
        if (!m_warnedMissing)
            Log::Warning("ZembrinSpriteRenderer on " + GetObject().name() + " has no sprite renderer");
        m_warnedMissing = true;
        return;
    }
    MaterialPropertyBlock block = target->propertyBlock();
    WriteFloat(block, kHueShift, hue);
    WriteFloat(block, kSaturation, sat);
    WriteFloat(block, kValue, val);
    WriteFloat(block, kGrayscaleAmount, gAmount);
    const auto& material = target->sharedMaterial();
    if (material && material->HasProperty(kTint))
        block.SetColor(kTint, tint);
    target->SetPropertyBlock(block);
}

ColorAdjustment ZembrinSpriteRenderer::EffectiveAdjustment()
{
    const float hue = ReadFloat(kHueShift).value_or(0.0f);
    const float destination = ReadFloat(kHueDestination).value_or(hue);
    const float blend = ReadFloat(kHueBlend).value_or(0.0f);
    return {hue + (destination - hue) * blend, ReadFloat(kSaturation).value_or(1.0f),
            ReadFloat(kValue).value_or(1.0f), ReadFloat(kGrayscaleAmount).value_or(0.0f)};
}

Color ZembrinSpriteRenderer::EffectiveTint()
{
    SpriteRenderer* target = renderer();
    if (!target)
        return Color::White();
    if (const auto tint = target->propertyBlock().GetColor(kTint))
        return *tint;
    if (const auto& material = target->sharedMaterial())
        if (const auto tint = material->GetColor(kTint))
            return *tint;
    return Color::White();
}

void ZembrinSpriteRenderer::OnCreated()
{
    Component::OnCreated();
    UpdatePropertyBlock(hueShift, saturation, value, grayscale, color);
}

void ZembrinSpriteRenderer::OnLateFrame()
{
    Component::OnLateFrame();
    SpriteRenderer* target = renderer();
    if (!target)
        return;
    // The game may set another sprite at any time; that one becomes the source of the copy.
    if (target->sprite != m_shownSprite)
        m_sourceSprite = target->sprite;
    m_shownSprite =
        RecolorCache::Get().Resolve(m_sourceSprite, EffectiveAdjustment(), Color::White(), EffectiveTint());
    target->sprite = m_shownSprite;
}

void ZembrinSpriteRenderer::WriteFloat(MaterialPropertyBlock& block, const char* property, float amount)
{
    const auto& material = m_renderer ? m_renderer->sharedMaterial() : nullptr;
    if (material && material->HasProperty(property))
        block.SetFloat(property, amount);
}

std::optional<float> ZembrinSpriteRenderer::ReadFloat(const char* property)
{
    SpriteRenderer* target = renderer();
    if (!target)
        return std::nullopt;
    if (const auto amount = target->propertyBlock().GetFloat(property))
        return amount;
    if (const auto& material = target->sharedMaterial())
        return material->GetFloat(property);
    return std::nullopt;
}

void ZembrinSpriteRenderer::WriteBlend(const char* property, float amount)
{
    if (SpriteRenderer* target = renderer())
    {
        MaterialPropertyBlock block = target->propertyBlock();
        block.SetFloat(property, amount);
        target->SetPropertyBlock(block);
    }
}

} // namespace ostrel
