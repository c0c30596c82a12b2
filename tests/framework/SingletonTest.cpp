#include "framework/Singleton.h"
#include "engine/core/Engine.h"
#include "framework/ListenableProperty.h"
#include "framework/OnDestroyEvent.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace
{

struct SceneManagerLike : Singleton<SceneManagerLike>
{
};

struct ServiceLike : SingletonPersistent<ServiceLike>
{
};

} // namespace

TEST(Singleton, SecondInstanceDestroysItsOwnObject)
{
    Engine engine;
    auto* first = engine.CreateObject("First")->AddComponent<SceneManagerLike>();
    Object* second = engine.CreateObject("Second");
    Ref<Object> secondRef(second);
    second->AddComponent<SceneManagerLike>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SceneManagerLike::Instance(), first);
}

TEST(Singleton, EmptyAfterItsSceneIsUnloadedUntilTheNextSceneCreatesOne)
{
    Engine engine;
    engine.scenes().Register("A", [](Engine& e) { e.CreateObject("M")->AddComponent<SceneManagerLike>(); });
    engine.scenes().Register("B", [](Engine&) {});
    engine.scenes().LoadScene("A");
    EXPECT_NE(SceneManagerLike::Instance(), nullptr);
    engine.scenes().LoadScene("B");
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
    engine.scenes().LoadScene("A");
    EXPECT_NE(SceneManagerLike::Instance(), nullptr);
}

TEST(Singleton, InstanceNeverCreates)
{
    Engine engine;
    EXPECT_EQ(SceneManagerLike::Instance(), nullptr);
}

TEST(SingletonPersistent, CreatedOnFirstUseSurvivesLoadsAndLaterCopiesDestroyThemselves)
{
    Engine engine;
    engine.scenes().Register("A", [](Engine& e) { e.CreateObject("Copy")->AddComponent<ServiceLike>(); });
    ServiceLike* service = ServiceLike::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ServiceLike::Instance(), service);
    EXPECT_EQ(service->GetObject().name(), "ServiceLike");
    engine.scenes().LoadScene("A");
    EXPECT_EQ(ServiceLike::Instance(), service);
    EXPECT_EQ(engine.FindAllOfType<ServiceLike>().size(), 1u);
}

TEST(SingletonPersistent, FindsAnExistingOne)
{
    Engine engine;
    Object* holder = engine.CreateObject("Holder");
    holder->SetActive(false);
    auto* existing = holder->AddComponent<ServiceLike>();
    EXPECT_EQ(ServiceLike::Instance(), existing);
}

TEST(ListenableProperty, NotifiesOnlyOnChangeAfterStoring)
{
    std::vector<int> seen;
    ListenableProperty<int> property(1);
    property.AddListener([&](const int& v) { seen.push_back(v); });
    const auto token = property.AddListener([&](const int& v) { seen.push_back(v * 100); });
    property = 1;
    EXPECT_TRUE(seen.empty());
    property = 2;
    property.RemoveListener(token);
    property = 3;
    property.RemoveAllListeners();
    property = 4;
    EXPECT_EQ(seen, (std::vector<int>{2, 200, 3}));
    EXPECT_EQ(static_cast<int>(property), 4);
}

TEST(OnDestroyEvent, AnnouncesTheDestroyedObject)
{
    Engine engine;
    Object* watched = engine.CreateObject("Watched");
    std::string seen;
    watched->AddComponent<OnDestroyEvent>()->onDestroy.Add([&](Object& o) { seen = o.name(); });
    engine.Destroy(watched);
    EXPECT_EQ(seen, "Watched");
}
