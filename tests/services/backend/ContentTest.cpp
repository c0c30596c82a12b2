#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "services/backend/BackendContent.h"
#include "tests/services/backend/BackendFixture.h"
#include "tests/support/LogLines.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

TEST(ServerRules, MalformedRulesAreRefusedWithTheirReason)
{
    const Json good = {{"packageName", "com.qzv.ostrelfane"}, {"notes", "why the numbers are what they are"}};
    std::string error;
    ASSERT_TRUE(BackendContent::ParseServerRules(good, error)) << error;

    struct Case
    {
        Json rules;
        const char* reason;
    };
    const Case refused[] = {
        {Json::object(), "packageName"},
        {{{"packageName", "p"}, {"sessionSeconds", 10}}, "sessionSeconds"},
        {{{"packageName", "p"}, {"initialAccount", {{"currencies", {{"HC", -5}}}}}}, "currencies"},
        {{{"packageName", "p"}, {"initialAccount", {{"grants", "Character:Kops"}}}}, "grants"},
        {{{"packageName", "p"}, {"containers", {{"Pack", {{"cards", 101}}}}}}, "cards"},
        {{{"packageName", "p"}, {"containers", {{"Pack", {{"cards", 1}, {"drops", Json::array()}}}}}},
         "no drop"},
        {{{"packageName", "p"},
          {"containers", {{"Pack", {{"drops", {{{"reward", "Item:A"}, {"weight", -1}}}}}}}}},
         "weight"},
        {{{"packageName", "p"}, {"containers", Json::array()}}, "must be objects"},
        {{{"packageName", "p"}, {"packUnlockSeconds", {{"Pack", "soon"}}}}, "Pack"},
        {{{"packageName", "p"}, {"packUnlockSecond", Json::object()}}, "unknown member \"packUnlockSecond\""},
        {{{"packageName", "p"}, {"initialAccount", {{"currency", Json::object()}}}}, "unknown member"},
        {{{"packageName", "p"}, {"containers", {{"Pack", {{"card", 1}}}}}}, "unknown member"},
    };
    for (const Case& test : refused)
    {
        error.clear();
        EXPECT_FALSE(BackendContent::ParseServerRules(test.rules, error)) << test.rules.dump();
        EXPECT_NE(error.find(test.reason), std::string::npos) << error;
    }
}

// A member of the wrong type is refused like any bad value, never thrown out of the reader.
TEST(ServerRules, WrongTypedMembersAreRefusedNotThrown)
{
    const char* const refused[] = {
        R"({"packageName": 5})",
        R"({"packageName": "p", "openNowCurrency": 5})",
        R"({"packageName": "p", "sessionSeconds": "3600"})",
        R"({"packageName": "p", "initialAccount": {"displayNamePrefix": 5}})",
        R"({"packageName": "p", "initialAccount": {"displayNamePrefix": []}})",
        R"({"packageName": "p", "initialAccount": {"currencies": {"HC": "5"}}})",
        R"({"packageName": "p", "initialAccount": {"grants": [5]}})",
        R"({"packageName": "p", "initialAccount": 5})",
        R"({"packageName": "p", "containers": {"Pack": 5}})",
        R"({"packageName": "p", "containers": {"Pack": {"cards": "1"}}})",
        R"({"packageName": "p", "containers": {"Pack": {"drops": [{"reward": 5}]}}})",
        R"({"packageName": "p", "containers": {"Pack": {"drops": [5]}}})",
        R"({"packageName": "p", "packUnlockSeconds": 5})",
        R"([])",
    };
    for (const char* text : refused)
    {
        const Json rules = Json::parse(text);
        std::string error;
        EXPECT_FALSE(BackendContent::ParseServerRules(rules, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(BackendContentFiles, ABrokenFileStopsTheServiceAndAMissingCatalogOnlyWarns)
{
    TempDataDir folder;
    const std::filesystem::path content = folder.path() / "content";
    WriteTestContent(content);
    std::string error;
    WriteFile(content / "title-data.json", R"({"currentVersion": 1})");
    EXPECT_FALSE(BackendService::Open({folder.path() / "data", content, {}, {}}, error));
    EXPECT_FALSE(error.empty());

    WriteTestContent(content);
    WriteFile(content / "server-rules.json", "{ not json");
    error.clear();
    EXPECT_FALSE(BackendService::Open({folder.path() / "data", content, {}, {}}, error));
    EXPECT_NE(error.find("server-rules.json"), std::string::npos) << error;

    // Nesting this deep is refused before parsing: copying or freeing such a value recurses once a level.
    WriteFile(content / "server-rules.json",
              R"({"packageName":"p","deep":)" + std::string(60'000, '[') + std::string(60'000, ']') + "}");
    error.clear();
    EXPECT_FALSE(BackendService::Open({folder.path() / "data", content, {}, {}}, error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;

    WriteFile(content / "server-rules.json",
              R"({"packageName":"p","initialAccount":{"displayNamePrefix":5}})");
    error.clear();
    EXPECT_FALSE(BackendService::Open({folder.path() / "data", content, {}, {}}, error));
    EXPECT_NE(error.find("displayNamePrefix"), std::string::npos) << error;

    WriteTestContent(content);
    WriteFile(content / "catalogs" / "Items.json",
              R"({"CatalogVersion":"Items","Catalog":[{"ItemId":"A"},{"ItemId":"A"}]})");
    error.clear();
    EXPECT_FALSE(BackendService::Open({folder.path() / "data", content, {}, {}}, error));
    EXPECT_NE(error.find("listed twice"), std::string::npos) << error;

    std::filesystem::remove(content / "catalogs" / "Items.json");
    LogCapture log;
    std::unique_ptr<BackendService> service =
        BackendService::Open({folder.path() / "data", content, {}, {}}, error);
    ASSERT_TRUE(service) << error;
    EXPECT_TRUE(testing::Logged(log, LogLevel::Warning, {"Items"}))
        << "a catalog not authored yet is reported and served empty";
    EXPECT_TRUE(service->Content().CatalogWire("Items").empty());
}

} // namespace
} // namespace ostrel::testing
