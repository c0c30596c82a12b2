#include "framework/LookAt.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "framework/LockAxisWorld.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(FacingBehaviours, StayUprightUnderATurningParent)
{
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    Object* parent = engine.CreateObject("Parent");
    Object* locked = engine.CreateObject("Locked", parent);
    locked->AddComponent<LockAxisWorld>();
    Object* looking = engine.CreateObject("Looking", parent);
    auto* lookAt = looking->AddComponent<LookAt>();
    parent->transform().localRotation = 35.0f;
    engine.Step();
    EXPECT_NEAR(locked->transform().GetRotation(), 0.0f, 1e-4f);
    EXPECT_NEAR(looking->transform().GetRotation(), 0.0f, 1e-4f);
    EXPECT_TRUE(lookAt->m_target);
}

TEST(FacingBehaviours, LookAtWithoutACameraLeavesTheRotation)
{
    Engine engine;
    Object* looking = engine.CreateObject("Looking");
    looking->AddComponent<LookAt>();
    looking->transform().localRotation = 20.0f;
    engine.Step();
    EXPECT_FLOAT_EQ(looking->transform().GetRotation(), 20.0f);
}
