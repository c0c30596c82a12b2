#include <gtest/gtest.h>

#include "tests/services/backend/BackendFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;
using Code = BackendError::Code;

class DataWritesTest : public BackendFixture
{
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        NewAccount();
    }

    Json UserData() { return Ok(BackendRequestName::GetUserData)["Data"]; }

    std::string Grid(std::initializer_list<const char*> heroes)
    {
        Json grid = Json::array();
        for (const char* hero : heroes)
            grid.push_back(hero);
        while (grid.size() < 15)
            grid.push_back("");
        return grid.dump();
    }

    // Grants one unit by offer string and returns the new instance id.
    std::string Grant(const std::string& offer)
    {
        return Prepare({{"offers", {offer}}})["GrantedItems"][0]["ItemInstanceId"].get<std::string>();
    }
};

TEST_F(DataWritesTest, OnlyTheFourGameKeysAreWritableWithCheckedValues)
{
    const Json accepted = {{"tutoStepIndex", "3"},
                           {"lastPromoShownTime", "18446744073709551615"},
                           {"starterPackPromoShown", "true"},
                           {"campaignGrid", Grid({"", "Theos"})}};
    const Json answer = Ok(BackendRequestName::UpdateUserData, {{"Data", accepted}});
    EXPECT_EQ(answer["Request"]["Data"], accepted) << "the request is echoed";
    EXPECT_EQ(UserData()["tutoStepIndex"]["Value"], "3");
    EXPECT_TRUE(Ok(BackendRequestName::UpdateUserData, {{"Data", Json::object()}}).contains("Request"));

    struct Case
    {
        Json data;
        Code code;
    };
    const Case refused[] = {
        {{{"currentWorld", "9"}}, Code::Refused},
        {{{"", "1"}}, Code::Refused},
        {{{"tutoStepIndex", "-1"}}, Code::InvalidArgument},
        {{{"tutoStepIndex", "1e3"}}, Code::InvalidArgument},
        {{{"tutoStepIndex", 4}}, Code::InvalidArgument},
        {{{"lastPromoShownTime", "18446744073709551616"}}, Code::InvalidArgument},
        {{{"starterPackPromoShown", "yes"}}, Code::InvalidArgument},
        {{{"campaignGrid", "[\"Theos\"]"}}, Code::InvalidArgument},
        {{{"campaignGrid", "not json"}}, Code::InvalidArgument},
        {{{"campaignGrid", Grid({"Wei"})}}, Code::Refused},
        {{{"campaignGrid", Grid({"Theos", "Theos"})}}, Code::Refused},
        // A good key beside a bad one: the whole write is refused.
        {{{"tutoStepIndex", "7"}, {"experience", "99999"}}, Code::Refused},
        {{{"tutoStepIndex", std::string(5000, '1')}}, Code::InvalidArgument},
    };
    for (const Case& test : refused)
    {
        const BackendAnswer result = Call(BackendRequestName::UpdateUserData, {{"Data", test.data}});
        ASSERT_FALSE(result.IsSuccess()) << test.data.dump();
        EXPECT_EQ(result.Error().code, test.code) << test.data.dump() << ": " << result.Error().report;
    }
    EXPECT_EQ(Call(BackendRequestName::UpdateUserData, {{"Data", accepted}, {"Extra", 1}}).Error().code,
              Code::InvalidArgument);
    const Json after = UserData();
    EXPECT_EQ(after["tutoStepIndex"]["Value"], "3");
    EXPECT_EQ(after["campaignGrid"]["Value"], Grid({"", "Theos"}));
    EXPECT_EQ(Ok(BackendRequestName::GetUserReadOnlyData)["Data"]["experience"]["Value"], "0");
}

TEST_F(DataWritesTest, CharacterDataReadsSplitServerAndGameKeys)
{
    const std::string theos = CharacterIdOf("Theos");
    const Json readOnly = Ok(BackendRequestName::GetCharacterReadOnlyData, {{"CharacterId", theos}});
    EXPECT_EQ(readOnly["CharacterId"], theos);
    EXPECT_EQ(readOnly["Data"], (Json{{"ascensionLevel", {{"Value", "0"}}}, {"lvl", {{"Value", "1"}}}}));
    const Json writable = Ok(BackendRequestName::GetCharacterData, {{"CharacterId", theos}})["Data"];
    EXPECT_EQ(writable.size(), 7u);
    EXPECT_EQ(writable["biographyRead"]["Value"], "0");
    EXPECT_EQ(writable["weaponItemID"]["Value"], "");
    EXPECT_EQ(Call(BackendRequestName::GetCharacterData, {{"CharacterId", "ffffffffffffffff"}}).Error().code,
              Code::Refused);
}

TEST_F(DataWritesTest, EquipmentGoesOnlyIntoTheMatchingSlotOfAFittingFreeHero)
{
    const std::string theos = CharacterIdOf("Theos");
    const std::string sword = Grant("Item:Sword_Rare");
    const std::string staff = Grant("Item:Staff_Rare");
    const std::string helm = Grant("Item:Helm_Rare");
    Prepare({{"offers", {"Character:Wei:1"}}});
    const std::string wei = CharacterIdOf("Wei");
    const std::string token = FindItem("Theos")["ItemInstanceId"].get<std::string>();

    const auto write = [this](const std::string& character, Json data)
    {
        return Call(BackendRequestName::UpdateCharacterData,
                    {{"CharacterId", character}, {"Data", std::move(data)}});
    };
    ASSERT_TRUE(write(theos, {{"weaponItemID", sword}, {"headItemID", helm}}).IsSuccess());

    struct Case
    {
        const char* what;
        std::string character;
        Json data;
        Code code;
    };
    const Case refused[] = {
        {"a mage staff on a warrior", theos, {{"weaponItemID", staff}}, Code::Refused},
        {"a helm in the weapon slot", theos, {{"weaponItemID", helm}}, Code::Refused},
        {"a helm another hero wears", wei, {{"headItemID", helm}}, Code::Refused},
        {"a hero token as equipment", theos, {{"ringItemID", token}}, Code::Refused},
        {"an unknown instance", theos, {{"ringItemID", "0123456789abcdef"}}, Code::Refused},
        {"a server key", theos, {{"lvl", "300"}}, Code::Refused},
        {"the empty key", theos, {{"", "x"}}, Code::Refused},
        {"a malformed story flag", theos, {{"biographyRead", "read"}}, Code::InvalidArgument},
        {"a quoted instance id", theos, {{"ringItemID", "a'b"}}, Code::InvalidArgument},
        {"a hero of another account", "0000000000000000", {{"biographyRead", "1"}}, Code::Refused},
    };
    for (const Case& test : refused)
    {
        const BackendAnswer answer = write(test.character, test.data);
        ASSERT_FALSE(answer.IsSuccess()) << test.what;
        EXPECT_EQ(answer.Error().code, test.code) << test.what << ": " << answer.Error().report;
    }

    const Json echoed =
        Ok(BackendRequestName::UpdateCharacterData,
           {{"CharacterId", wei}, {"Data", {{"weaponItemID", staff}, {"biographyRead", "1"}}}});
    EXPECT_EQ(echoed["Request"]["CharacterId"], wei);
    ASSERT_TRUE(write(theos, {{"headItemID", ""}}).IsSuccess());
    EXPECT_TRUE(write(wei, {{"headItemID", helm}}).IsSuccess()) << "a freed helm fits any class";
    const Json theosData = Ok(BackendRequestName::GetCharacterData, {{"CharacterId", theos}})["Data"];
    EXPECT_EQ(theosData["weaponItemID"]["Value"], sword);
    EXPECT_EQ(theosData["headItemID"]["Value"], "");
}

TEST_F(DataWritesTest, ForeignInstancesAreRefused)
{
    const std::string otherSword = Grant("Item:Sword_Rare");
    m_lastCustomId = "device-0002";
    ASSERT_TRUE(Login("device-0002", true).IsSuccess());
    const std::string theos = CharacterIdOf("Theos");
    EXPECT_EQ(Call(BackendRequestName::UpdateCharacterData,
                   {{"CharacterId", theos}, {"Data", {{"weaponItemID", otherSword}}}})
                  .Error()
                  .code,
              Code::Refused);
    EXPECT_EQ(Call(BackendRequestName::UnlockContainerInstance, {{"ContainerItemInstanceId", otherSword}})
                  .Error()
                  .code,
              Code::Refused);
}

TEST_F(DataWritesTest, DisplayNamesAreThreeToTwentyFourPlainCharacters)
{
    const std::string accepted[] = {"Ana", "Zo\xc3\xab", std::string(24, 'x'), "Sir Lancelot"};
    for (const std::string& name : accepted)
        EXPECT_EQ(Ok(BackendRequestName::UpdateDisplayName, {{"DisplayName", name}})["DisplayName"], name);
    const std::string refused[] = {
        "Al",      std::string(25, 'x'), "Bob\"", "O'Neil", std::string("Nu\0ll", 5), "Tab\tbed",
        "Bad\xc3", "<b>bold</b>"};
    for (const std::string& name : refused)
        EXPECT_EQ(Call(BackendRequestName::UpdateDisplayName, {{"DisplayName", name}}).Error().code,
                  Code::InvalidArgument)
            << name;
    EXPECT_EQ(Call(BackendRequestName::UpdateDisplayName, {{"DisplayName", 42}}).Error().code,
              Code::InvalidArgument);
    const BackendAnswer login = Login("device-0001", false);
    EXPECT_EQ(login.Result()["InfoResultPayload"]["PlayerProfile"]["DisplayName"], "Sir Lancelot");
}

TEST_F(DataWritesTest, AddCurrencyPaysOnlyTheStoryRewardOncePerReadHero)
{
    const auto add = [this](const std::string& code, Json amount) {
        return Call(BackendRequestName::AddCurrency,
                    {{"VirtualCurrency", code}, {"Amount", std::move(amount)}});
    };
    EXPECT_EQ(add("HC", 100).Error().code, Code::Refused) << "no story read yet";
    const std::string theos = CharacterIdOf("Theos");
    Ok(BackendRequestName::UpdateCharacterData, {{"CharacterId", theos}, {"Data", {{"biographyRead", "1"}}}});

    for (const auto& [code, amount] :
         {std::pair<std::string, Json>{"SC", 100}, {"HC", 1000}, {"HC", -100}, {"HC", 99}, {"HE", 100}})
        EXPECT_EQ(add(code, amount).Error().code, Code::Refused) << code << " " << amount;
    EXPECT_EQ(add("HC", "100").Error().code, Code::InvalidArgument);
    EXPECT_EQ(add("HC", 1e30).Error().code, Code::InvalidArgument);

    const BackendAnswer paid = add("HC", 100);
    ASSERT_TRUE(paid.IsSuccess());
    EXPECT_EQ(paid.Result(), (Json{{"VirtualCurrency", "HC"}, {"Balance", 400}}));
    EXPECT_EQ(add("HC", 100).Error().code, Code::Refused) << "once per hero";
    // Reading the story again (0 then 1) earns nothing more.
    Ok(BackendRequestName::UpdateCharacterData, {{"CharacterId", theos}, {"Data", {{"biographyRead", "0"}}}});
    Ok(BackendRequestName::UpdateCharacterData, {{"CharacterId", theos}, {"Data", {{"biographyRead", "1"}}}});
    EXPECT_EQ(add("HC", 100).Error().code, Code::Refused);
    EXPECT_EQ(Balance("HC"), 400);
}

} // namespace
} // namespace ostrel::testing
