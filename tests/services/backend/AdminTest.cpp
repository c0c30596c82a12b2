#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "services/backend/BackendAdmin.h"
#include "tests/services/backend/BackendFixture.h"
#include "tests/support/Fifo.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

class AdminTest : public BackendFixture
{
protected:
    int Run(std::vector<std::string> arguments, std::optional<std::string> customId = "admin-account-42")
    {
        out.str("");
        err.str("");
        arguments.insert(arguments.begin(), {"--data-dir", DataFolder().string()});
        return BackendAdmin::Run(arguments, customId, ContentFolder(), out, err);
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AdminTest, RunsOneRequestForTheAccountAndNeverEchoesItsId)
{
    m_service.reset();
    ASSERT_EQ(Run({"--create", BackendRequestName::GetUserVirtualCurrency, "{}"}), 0) << err.str();
    EXPECT_EQ(Json::parse(out.str())["VirtualCurrency"]["HC"], 300);
    ASSERT_EQ(
        Run({BackendRequestName::PurchaseItem,
             R"({"CatalogVersion":"Items","ItemId":"ItemContainerReward","VirtualCurrency":"HC","Price":50})"}),
        0)
        << err.str();
    EXPECT_EQ(Json::parse(out.str())["Items"][0]["UnitPrice"], 50);

    EXPECT_EQ(
        Run({BackendRequestName::PurchaseItem,
             R"({"CatalogVersion":"Items","ItemId":"ItemContainerReward","VirtualCurrency":"HC","Price":1})"}),
        1);
    EXPECT_EQ(err.str(), "error: the price does not match the catalog\n");
    EXPECT_TRUE(out.str().empty());

    EXPECT_EQ(Run({"--custom-id", "other-account-7", BackendRequestName::GetUserData, "{}"}), 1);
    EXPECT_EQ(err.str(), "login failed: account not found\n");
    EXPECT_EQ(err.str().find("other-account-7"), std::string::npos);
    EXPECT_EQ(Run({BackendRequestName::GetUserData, "{}"}, std::nullopt), 1);
    EXPECT_NE(err.str().find("OSTRELFANE_CUSTOM_ID"), std::string::npos);
    EXPECT_EQ(Run({BackendRequestName::GetUserData, "[not json"}), 1);
    EXPECT_EQ(Run({BackendRequestName::GetUserData}), 1);
    EXPECT_EQ(Run({"--frobnicate", BackendRequestName::GetUserData, "{}"}), 1);
    for (const std::string& text : {out.str(), err.str()})
        EXPECT_EQ(text.find("admin-account-42"), std::string::npos);
}

TEST_F(AdminTest, RefusesALoginRequestAndFailsOnARefusedServerFunction)
{
    m_service.reset();
    EXPECT_EQ(Run({"--create", BackendRequestName::LoginWithCustomId,
                   R"({"CustomId":"admin-account-42","CreateAccount":true})"}),
              1);
    EXPECT_TRUE(out.str().empty()) << "no session ticket is printed";

    ASSERT_EQ(Run({"--create", BackendRequestName::GetUserVirtualCurrency, "{}"}), 0) << err.str();
    EXPECT_EQ(Run({BackendRequestName::ExecuteFunction,
                   R"({"FunctionName":"claimFreeShopReward","FunctionParameter":{"index":9}})"}),
              1);
    EXPECT_FALSE(err.str().empty());
    EXPECT_NE(out.str().find("FunctionRefused"), std::string::npos) << "the refusal is still shown";
}

TEST_F(AdminTest, ToolRunsEndTheirSessionsAndLeaveARunningGameLoggedIn)
{
    // The tool runs on the system clock: the game's session is opened on it too.
    now = std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::system_clock::now().time_since_epoch())
              .count();
    ASSERT_TRUE(Login("admin-account-42", true).IsSuccess());
    // More runs than an account keeps sessions, while the game's own session is open.
    for (int run = 0; run < 12; ++run)
        ASSERT_EQ(Run({BackendRequestName::GetUserVirtualCurrency, "{}"}), 0) << err.str();
    EXPECT_TRUE(Call(BackendRequestName::GetUserVirtualCurrency).IsSuccess());
}

TEST_F(AdminTest, PrintsStoredTextThatIsNotUtf8Replaced)
{
    Login("admin-account-42", true);
    Prepare({{"userData", {{"oldNote", "caf\xe9 \xff"}}}});
    m_service.reset();
    ASSERT_EQ(Run({BackendRequestName::GetUserReadOnlyData, "{}"}), 0) << err.str();
    EXPECT_EQ(Json::parse(out.str())["Data"]["oldNote"]["Value"], "caf\uFFFD \uFFFD");
}

TEST_F(AdminTest, ReplacesACatalogFromAJsonFile)
{
    m_service.reset();
    const std::filesystem::path file = DataFolder() / "upload.json";
    WriteFile(file,
              R"({"CatalogVersion":"Items","Catalog":[{"ItemId":"Axe_Rare","ItemClass":"Equipment"}]})");
    ASSERT_EQ(Run({"--replace-catalog", "Items", file.string()}), 0) << err.str();
    ASSERT_EQ(Run({"--create", BackendRequestName::GetCatalogItems, R"({"CatalogVersion":"Items"})"}), 0);
    EXPECT_EQ(Json::parse(out.str())["Catalog"][0]["ItemId"], "Axe_Rare");

    WriteFile(file, R"([{"ItemId":"Bad\"Id","ItemClass":"Equipment"}])");
    EXPECT_EQ(Run({"--replace-catalog", "Items", file.string()}), 1);
    EXPECT_EQ(Run({"--replace-catalog", "Items", (DataFolder() / "missing.json").string()}), 1);
    EXPECT_EQ(Run({"--upload-balancing", "monsters", file.string()}), 1);
}

TEST_F(AdminTest, ReplacesTheItemCatalogFromTheBalancingSheet)
{
    m_service.reset();
    const std::filesystem::path sheet = DataFolder() / "items.csv";
    WriteFile(
        sheet,
        "id,name,rarity,type,hp,ad,ap,armor,mr,energy,as,crit,critx,arpen,mpen,ls,dodge,ten,speed,class\n"
        "Boots_Epic,Boots,Epic,Feet,10,0,0,1.5,0,0,0,0,0,0,0,0,0,0,0.2,All\n");
    ASSERT_EQ(Run({"--upload-balancing", "items", sheet.string()}), 0) << err.str();
    ASSERT_EQ(Run({"--create", BackendRequestName::GetCatalogItems, R"({"CatalogVersion":"Items"})"}), 0);
    const Json catalog = Json::parse(out.str())["Catalog"];
    ASSERT_EQ(catalog.size(), 1u);
    EXPECT_EQ(catalog[0]["ItemId"], "Boots_Epic");

    WriteFile(sheet, "id,name,rarity,type,hp\nBoots_Epic,Boots,Epic,Feet,lots\n");
    EXPECT_EQ(Run({"--upload-balancing", "items", sheet.string()}), 1);
    EXPECT_FALSE(err.str().empty()) << "the refused cell is reported";
}

// The catalog and sheet arguments are read bounded, as regular files only.
TEST_F(AdminTest, AFileArgumentThatIsNotARegularFileIsRefusedAtOnce)
{
    m_service.reset();
    const std::filesystem::path fifo = DataFolder() / "upload.fifo";
    ASSERT_TRUE(MakeFifo(fifo));
    for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/zero"), DataFolder()})
    {
        int code = 0;
        EXPECT_TRUE(ReturnsWithoutBlocking(fifo,
                                           [&] {
                                               code = Run({"--replace-catalog", "Items", file.string()});
                                           }));
        EXPECT_EQ(code, 1) << file;
        EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
        EXPECT_TRUE(ReturnsWithoutBlocking(fifo,
                                           [&] {
                                               code = Run({"--upload-balancing", "items", file.string()});
                                           }));
        EXPECT_EQ(code, 1) << file;
    }
}

} // namespace
} // namespace ostrel::testing
