#include "engine/core/Ref.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace
{

struct IGreeter
{
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};

struct Greeter : Component, IGreeter
{
    int Greet() override { return 7; }
};

} // namespace

TEST(Ref, ReadsEmptyOnceTheTargetIsDestroyedAndAfterItIsFreed)
{
    Engine engine;
    auto* greeter = engine.CreateObject("G")->AddComponent<Greeter>();
    Ref<Greeter> ref(greeter);
    Ref<Component> base = ref;
    Ref<IGreeter> viaInterface(greeter, static_cast<IGreeter*>(greeter));
    EXPECT_EQ(ref->Greet(), 7);
    EXPECT_EQ(viaInterface->Greet(), 7);
    EXPECT_TRUE(base == ref);

    engine.Destroy(&greeter->GetObject());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_FALSE(viaInterface);
    engine.Step(); // memory freed; the slot may be reused
    for (int i = 0; i < 10; ++i)
        engine.CreateObject("Other")->AddComponent<Greeter>();
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, EmptyByDefault)
{
    Ref<Greeter> ref;
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == Ref<Greeter>(nullptr));
}
