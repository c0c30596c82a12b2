#include "framework/ZembrinSpriteRenderer.h"
#include "framework/ZembrinSpriteGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenManager.h"
#include "engine/render/SpriteRegistry.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

using Z = ZembrinSpriteRenderer;

class ZembrinSpriteRendererTest : public ::testing::Test
{
protected:
    // A sprite renderer with `material`, and the recolouring component next to it.
    Z& MakeSprite(std::shared_ptr<Material> material, const std::string& name = "tile",
                  Object* parent = nullptr)
    {
        Object* object = engine.CreateObject(name, parent);
        sprite = object->AddComponent<SpriteRenderer>("test/red");
        sprite->SetSharedMaterial(std::move(material));
        return *object->AddComponent<Z>();
    }

    Engine engine{EngineSettings{true, 0.1}};
    SpriteRenderer* sprite = nullptr;
};

TEST_F(ZembrinSpriteRendererTest, WritesOnlyThePropertiesTheMaterialDeclares)
{
    auto noTint = std::make_shared<Material>(
        "Tile",
        std::vector<std::pair<std::string, MaterialValue>>{
            {Z::kHueShift, 0.0f}, {Z::kSaturation, 1.0f}, {Z::kValue, 1.0f}, {Z::kGrayscaleAmount, 0.0f}});
    Z& zembrin = MakeSprite(noTint);
    MaterialPropertyBlock block = sprite->propertyBlock();
    block.SetColor("_Glow", Color::Black());
    sprite->SetPropertyBlock(block);

    zembrin.UpdatePropertyBlock(0.5f, 0.25f, 0.75f, 1.0f, Color{0.0f, 1.0f, 0.0f, 1.0f});
    const MaterialPropertyBlock& written = sprite->propertyBlock();
    EXPECT_EQ(written.GetFloat(Z::kHueShift), 0.5f);
    EXPECT_EQ(written.GetFloat(Z::kSaturation), 0.25f);
    EXPECT_EQ(written.GetFloat(Z::kValue), 0.75f);
    EXPECT_EQ(written.GetFloat(Z::kGrayscaleAmount), 1.0f);
    EXPECT_FALSE(written.HasProperty(Z::kTint));
    EXPECT_EQ(written.GetColor("_Glow"), Color::Black()); // other overrides are kept
    EXPECT_EQ(zembrin.EffectiveTint(), Color::White());

    // Setters store the field and write its property.
    zembrin.SetHSV(0.1f, 0.2f, 0.3f);
    zembrin.SetGrayScale(0.4f);
    EXPECT_EQ(zembrin.hueShift, 0.1f);
    EXPECT_EQ(sprite->propertyBlock().GetFloat(Z::kValue), 0.3f);
    EXPECT_EQ(sprite->propertyBlock().GetFloat(Z::kGrayscaleAmount), 0.4f);

    // A plain renderer with no material takes no adjustment at all.
    Z& plain = MakeSprite(nullptr, "plain");
    plain.SetHueShift(0.5f);
    EXPECT_TRUE(sprite->propertyBlock().isEmpty());
}

TEST_F(ZembrinSpriteRendererTest, HueBlendRestartsFromZeroAndCommitsAtTheEnd)
{
    Z& zembrin = MakeSprite(Z::CreateMaterial());
    zembrin.BlendHue(0.5f, 1.0f, Ease::Linear);
    engine.RunFrames(5);
    EXPECT_NEAR(*sprite->propertyBlock().GetFloat(Z::kHueBlend), 0.5f, 1e-4f);
    EXPECT_NEAR(zembrin.EffectiveAdjustment().hueShift, 0.25f, 1e-4f);

    // A new blend drops the running one and starts again from 0.
    zembrin.BlendHue(0.25f, 0.5f, Ease::Linear);
    EXPECT_EQ(sprite->propertyBlock().GetFloat(Z::kHueBlend), 0.0f);
    EXPECT_EQ(sprite->propertyBlock().GetFloat(Z::kHueDestination), 0.25f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
    engine.RunFrames(6);
    EXPECT_FALSE(zembrin.isBlending());
    EXPECT_EQ(zembrin.hueShift, 0.25f);
    EXPECT_EQ(sprite->propertyBlock().GetFloat(Z::kHueShift), 0.25f);
    EXPECT_EQ(sprite->propertyBlock().GetFloat(Z::kHueBlend), 0.0f);

    // Destroying the sprite ends its blend.
    zembrin.BlendHue(0.0f, 5.0f, Ease::OutSine);
    engine.Destroy(&zembrin.GetObject());
    engine.RunFrames(1);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(ZembrinSpriteRendererTest, DrawsACopyPaintedFromThePropertiesInForce)
{
    SpriteRegistry::Get().Register("test/red", Image(2, 2, Color{1.0f, 0.0f, 0.0f, 1.0f}));
    Z& zembrin = MakeSprite(Z::CreateMaterial());
    engine.Step();
    EXPECT_EQ(sprite->sprite, "test/red");

    zembrin.SetHueShift(1.0f / 3.0f);
    zembrin.UpdatePropertyBlock(1.0f / 3.0f, 1.0f, 1.0f, 0.0f, Color{1.0f, 1.0f, 1.0f, 0.5f});
    engine.Step();
    ASSERT_NE(sprite->sprite, "test/red");
    const Color texel = SpriteRegistry::Get().Find(sprite->sprite)->GetPixel(0, 0);
    EXPECT_NEAR(texel.g, 1.0f, 1e-6f);
    EXPECT_NEAR(texel.r, 0.0f, 1e-6f);
    EXPECT_NEAR(texel.a, 128.0f / 255.0f, 1e-6f);

    // A sprite the game sets becomes the new source of the copy.
    SpriteRegistry::Get().Register("test/blue", Image(2, 2, Color{0.0f, 0.0f, 1.0f, 1.0f}));
    sprite->sprite = "test/blue";
    engine.Step();
    ASSERT_NE(sprite->sprite, "test/blue");
    EXPECT_NEAR(SpriteRegistry::Get().Find(sprite->sprite)->GetPixel(0, 0).r, 1.0f, 1e-6f);

    // Back to neutral draws the source itself.
    zembrin.UpdatePropertyBlock(0.0f, 1.0f, 1.0f, 0.0f, Color::White());
    engine.Step();
    EXPECT_EQ(sprite->sprite, "test/blue");
}

TEST_F(ZembrinSpriteRendererTest, GroupCopiesItsSettingsToLiveMembers)
{
    Object* root = engine.CreateObject("team");
    auto* group = root->AddComponent<ZembrinSpriteGroup>();
    Z& a = MakeSprite(Z::CreateMaterial(), "a", root);
    SpriteRenderer* aSprite = sprite;
    Z& b = MakeSprite(Z::CreateMaterial(), "b", root);
    group->FindAllSprites();
    ASSERT_EQ(group->m_zembrinSprites.size(), 2u);
    engine.Destroy(&b.GetObject());

    group->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    group->grayscale = 0.5f;
    group->value = 0.8f;
    group->ApplySettings();
    EXPECT_EQ(a.grayscale, 0.5f);
    EXPECT_EQ(a.color, group->color);
    EXPECT_EQ(aSprite->propertyBlock().GetColor(Z::kTint), group->color);
    EXPECT_EQ(aSprite->propertyBlock().GetFloat(Z::kValue), 0.8f);
}

} // namespace
} // namespace ostrel
