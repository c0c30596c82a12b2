#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace ostrel;

namespace
{

struct Marker : Component
{
};

struct SceneFixture : ::testing::Test
{
    Engine engine;
    std::vector<std::string> loaded;

    SceneFixture()
    {
        engine.scenes().Register("InitScene",
                                 [](Engine& e) { e.CreateObject("Root")->AddComponent<Marker>(); });
        engine.scenes().Register("MainScene", [](Engine& e) { e.CreateObject("Hub"); });
        engine.scenes().sceneLoaded.Add([this](Scene& scene) { loaded.push_back(scene.name()); });
    }

    bool HasRoot(const std::string& name) const
    {
        for (Object* root : engine.roots())
            if (root->name() == name)
                return true;
        return false;
    }
};

} // namespace

TEST_F(SceneFixture, LoadReplacesAllButPersistentObjects)
{
    engine.scenes().LoadScene(0);
    engine.roots()[0]->MarkPersistent();
    engine.CreateObject("Temporary");
    engine.scenes().LoadScene("MainScene");
    EXPECT_TRUE(HasRoot("Root"));
    EXPECT_TRUE(HasRoot("Hub"));
    EXPECT_FALSE(HasRoot("Temporary"));
    EXPECT_EQ(engine.scenes().activeScene()->index(), 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"InitScene", "MainScene"}));
}

TEST_F(SceneFixture, LoadByNameLaterCompletesAtTheNextFrame)
{
    engine.scenes().LoadSceneAsync("MainScene");
    EXPECT_TRUE(loaded.empty());
    engine.Step();
    EXPECT_EQ(loaded, std::vector<std::string>{"MainScene"});
}

TEST_F(SceneFixture, UnknownNamesFailWithAnErrorThatNamesThem)
{
    EXPECT_THROW(
        try { engine.scenes().LoadScene("Nowhere"); } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos);
            throw;
        },
        EngineError);
    EXPECT_THROW(engine.scenes().LoadScene(7), EngineError);
    EXPECT_THROW(
        try { engine.Instantiate("Ghost"); } catch (const EngineError& error) {
            EXPECT_NE(std::string(error.what()).find("Ghost"), std::string::npos);
            throw;
        },
        EngineError);
}

TEST_F(SceneFixture, TemplatesBuildFromTheirDataAsOneBuild)
{
    engine.templates().Register("Crate",
                                [](Engine& e, const nlohmann::json& data, Object* parent)
                                {
                                    Object* crate =
                                        e.CreateObject(data.at("name").get<std::string>(), parent);
                                    crate->AddComponent<Marker>();
                                    return crate;
                                },
                                {{"name", "Crate"}});
    Object* parent = engine.CreateObject("Shelf");
    Object* crate = engine.Instantiate("Crate", {2.0f, 3.0f, 0.0f}, 90.0f, parent);
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->parent(), parent);
    EXPECT_EQ(crate->transform().GetPosition(), (Vec3{2.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(crate->GetComponent<Marker>()->IsActiveAndEnabled());
}
