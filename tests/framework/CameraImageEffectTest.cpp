// The two full-screen checks on a camera: each builds its material on creation and on reset, and
// writes its parameters into it on every picture its camera films.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "framework/Camera_ContrastDebug.h"
#include "framework/Camera_GrayscaleDebug.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel
{
namespace
{

class CameraImageEffectTest : public ::testing::Test
{
protected:
    CameraImageEffectTest() : camera(engine.CreateObject("Camera")) { camera->AddComponent<Camera>(); }

    Engine engine;
    RenderSystem render{engine, std::make_unique<NullRenderBackend>(Vec2{540.0f, 960.0f})};
    Object* camera;
};

TEST_F(CameraImageEffectTest, TheContrastCheckGivesItsMaterialItsParametersOnEachPicture)
{
    auto* check = camera->AddComponent<Camera_ContrastDebug>();
    ASSERT_TRUE(check->material);
    EXPECT_EQ(check->material->shaderName(), "Hidden/ContrastDebugger");
    check->m_threshold = 0.3f;
    check->m_color = Color::FromRgb(0xFF0000);
    check->m_source = 0.5f;
    EXPECT_EQ(check->material->GetFloat("_Threshold"), 0.0f) << "nothing before a picture";

    render.RenderFrame();
    const Material& material = *check->material;
    EXPECT_EQ(material.GetFloat("_Width"), 5.0f);
    EXPECT_EQ(material.GetFloat("_Threshold"), 0.3f);
    EXPECT_EQ(material.GetVector("_ScreenRes"), (Vec2{540.0f, 960.0f}));
    EXPECT_EQ(material.GetColor("_Color"), Color::FromRgb(0xFF0000));
    EXPECT_EQ(material.GetFloat("_Source"), 0.5f);

    check->Reset();
    EXPECT_EQ(check->material->GetFloat("_Threshold"), 0.0f) << "a fresh material";
    check->m_width = 9;
    render.RenderFrame();
    EXPECT_EQ(check->material->GetFloat("_Width"), 9.0f);
}

TEST_F(CameraImageEffectTest, TheGrayscaleCheckWritesItsTwoParametersAndNothingWithoutAMaterial)
{
    auto* check = camera->AddComponent<Camera_GrayscaleDebug>();
    EXPECT_EQ(check->material->shaderName(), "Hidden/GrayscaleDebugger");
    check->m_threshold = 0.7f;
    check->m_debug = 1.0f;
    render.RenderFrame();
    EXPECT_EQ(check->material->GetFloat("_Treshold"), 0.7f);
    EXPECT_EQ(check->material->GetFloat("_Debug"), 1.0f);

    check->material.reset();
    render.RenderFrame();
    EXPECT_FALSE(check->material);
}

} // namespace
} // namespace ostrel
