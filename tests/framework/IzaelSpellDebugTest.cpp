// The spell-visual harness played from the keyboard: the bow and eye effects grow, the arrow is
// cast from the shock wave, rises, turns over the target and falls on it; S puts it all back.
#include "framework/IzaelSpellDebug.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>

namespace ostrel
{
namespace
{

class IzaelSpellDebugTest : public ::testing::Test
{
protected:
    IzaelSpellDebugTest() : input(engine)
    {
        Object* hero = engine.CreateObject("Hero");
        harness = hero->AddComponent<IzaelSpellDebug>();
        harness->m_characterFxDuration = 0.5f;
        harness->m_arrowCastDelay = 0.5f;
        harness->m_arrowTravelDelay = 0.25f;
        harness->m_arrowTravelDuration = 0.9f;
        for (int i = 0; i < 2; ++i)
            harness->m_bowPs.emplace_back(Effect("Bow", hero));
        harness->m_eyesPS.emplace_back(Effect("Eyes", hero));
        auto* tip = engine.CreateObject("BowTip", hero)->AddComponent<MeshRenderer>();
        tip->SetSharedMaterial(
            std::make_shared<Material>("Glow", std::vector<std::pair<std::string, MaterialValue>>{
                                                   {IzaelSpellDebug::kEffectSizeProperty, 0.5f}}));
        harness->m_bowTip = tip;
        harness->m_shockWavePs = Effect("ShockWave", hero);
        harness->m_shockWavePs->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
        harness->m_arrowPs = Effect("Arrow", hero);
        harness->m_arrowPs->GetObject().SetActive(false);
        harness->m_target = engine.CreateObject("Target");
        harness->m_target->transform().SetPosition({8.0f, -2.0f, 0.0f});
        engine.Step();
    }

    ParticleSystem* Effect(const char* name, Object* parent)
    {
        auto* effect = engine.CreateObject(name, parent)->AddComponent<ParticleSystem>();
        effect->playOnAwake = false;
        return effect;
    }

    void Press(KeyCode key)
    {
        input.InjectKeyDown(key);
        engine.Step();
        input.InjectKeyUp(key);
    }

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0f + 0.5f)); }

    float EffectSize() const
    {
        return harness->m_bowTip->material().GetFloat(IzaelSpellDebug::kEffectSizeProperty).value_or(-1.0f);
    }
    Vec3 Arrow() const { return harness->m_arrowPs->GetTransform().GetPosition(); }
    bool ArrowShown() const { return harness->m_arrowPs->GetObject().activeSelf(); }

    Engine engine;
    Input input;
    IzaelSpellDebug* harness = nullptr;
};

TEST_F(IzaelSpellDebugTest, KeyPPlaysTheWholeSequence)
{
    Press(KeyCode::P);
    EXPECT_TRUE(harness->m_bowPs[0]->isEmitting());
    EXPECT_TRUE(harness->m_eyesPS[0]->isEmitting());
    RunSeconds(0.25f);
    const float bowLifetime = harness->m_bowPs[1]->startLifetime.max;
    EXPECT_GT(bowLifetime, 0.44f) << "eased out: past the linear half";
    EXPECT_LT(bowLifetime, 0.88f);
    EXPECT_GT(EffectSize(), 0.5f);
    RunSeconds(0.3f);
    EXPECT_FLOAT_EQ(harness->m_bowPs[1]->startLifetime.max, 0.88f);
    EXPECT_FLOAT_EQ(harness->m_eyesPS[0]->startLifetime.min, 0.2f);
    EXPECT_FLOAT_EQ(EffectSize(), 1.0f);
    ASSERT_TRUE(ArrowShown()) << "cast after its delay";
    EXPECT_TRUE(harness->m_arrowPs->isEmitting());
    EXPECT_NEAR(Arrow().x, 1.0f, 1e-5f) << "from the shock wave";
    EXPECT_NEAR(Arrow().y, 3.15f, 1e-5f);

    RunSeconds(0.25f);
    EXPECT_FALSE(harness->m_bowPs[0]->isEmitting());
    EXPECT_FALSE(harness->m_eyesPS[0]->isEmitting());
    EXPECT_EQ(EffectSize(), 0.0f);
    EXPECT_TRUE(harness->m_shockWavePs->isEmitting());
    RunSeconds(0.35f);
    EXPECT_NEAR(Arrow().y, 15.0f, 1e-4f) << "risen in a third of the travel";
    EXPECT_NEAR(Arrow().x, 8.0f, 1e-4f) << "then over the target";
    RunSeconds(0.6f);
    EXPECT_NEAR(Arrow().y, -2.0f, 1e-4f) << "fallen on the target";
    EXPECT_FALSE(ArrowShown());
}

TEST_F(IzaelSpellDebugTest, KeySStopsTheFlightAndPutsTheArrowBack)
{
    Press(KeyCode::P);
    RunSeconds(0.95f);
    ASSERT_TRUE(ArrowShown());
    Press(KeyCode::S);
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(harness->m_shockWavePs->isEmitting());
    EXPECT_FALSE(harness->m_bowPs[0]->isEmitting());
    EXPECT_EQ(EffectSize(), 0.0f);
    const Vec3 stopped = Arrow();
    EXPECT_NEAR(stopped.x, 1.0f, 1e-5f);
    EXPECT_NEAR(stopped.y, 3.15f, 1e-5f);
    RunSeconds(1.0f);
    EXPECT_FALSE(ArrowShown()) << "the sequence does not bring it back";
    EXPECT_NEAR(Arrow().y, stopped.y, 1e-5f) << "nor moves it";
}

} // namespace
} // namespace ostrel
