// Both bounds of every whole-number argument of the plain requests and the server functions,
// whichever way the number reaches the backend: built by the game (signed) or read from JSON
// text (unsigned when not negative).
#include <limits>

#include "services/backend/ReceiptKey.h"
#include "tests/services/backend/ServerFunctionFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

class ArgumentBounds;

struct BoundsCase
{
    const char* name;
    const char* field;
    std::int64_t minimum;
    std::int64_t maximum;
    // Sends the request or function with `value` in `field` and every other field valid.
    BackendAnswer (*send)(ArgumentBounds& backend, const Json& value);
};

class ArgumentBounds : public ServerFunctionFixture, public ::testing::WithParamInterface<BoundsCase>
{
public:
    BackendAnswer Request(const char* name, Json argument) { return Call(name, std::move(argument)); }
    BackendAnswer RunFunction(const char* name, Json parameter) { return Function(name, parameter); }

    BackendAnswer Receipt(const Json& state, const Json& time, const Json& cents)
    {
        const std::string receipt = Json{
            {"orderId", "GPA.4401"},
            {"packageName", "com.qzv.ostrelfane"},
            {"productId", "com.qzv.ostrelfane.gems"},
            {"purchaseTime", time},
            {"purchaseState", state},
            {"purchaseToken",
             "token-4401"}}.dump();
        std::string error;
        const std::string signature = ReceiptKey::LoadOrCreate(DataFolder(), error)->Sign(receipt);
        return Call(BackendRequestName::ValidateGooglePlayPurchase, {{"CatalogVersion", "InAppPurchases"},
                                                                     {"CurrencyCode", "EUR"},
                                                                     {"PurchasePrice", cents},
                                                                     {"ReceiptJson", receipt},
                                                                     {"Signature", signature}});
    }

    // Everything of the account a request may change, its writable user data included.
    Json FullSnapshot()
    {
        return {{"account", Snapshot()}, {"writable", Ok(BackendRequestName::GetUserData)}};
    }

    std::string theos;
};

// The refusal text of an answer: a request's error report, or a server function's script error.
std::string RefusalText(const BackendAnswer& answer)
{
    if (!answer.IsSuccess())
        return answer.Error().report;
    const Json error = answer.Result().value("Error", Json::object());
    return error.is_object() ? error.value("Message", std::string()) : std::string();
}

BackendAnswer ShopIndex(ArgumentBounds& backend, const char* function, const Json& value)
{
    return backend.RunFunction(function, {{"index", value}});
}

const BoundsCase kCases[] = {
    {"AddCurrency", "Amount", -1'000'000'000, 1'000'000'000,
     [](ArgumentBounds& b, const Json& v) {
         return b.Request(BackendRequestName::AddCurrency, {{"VirtualCurrency", "HC"}, {"Amount", v}});
     }},
    {"PurchaseItem", "Price", 0, 1'000'000'000,
     [](ArgumentBounds& b, const Json& v)
     {
         return b.Request(BackendRequestName::PurchaseItem, {{"CatalogVersion", "Items"},
                                                             {"ItemId", "ItemContainerReward"},
                                                             {"VirtualCurrency", "HC"},
                                                             {"Price", v}});
     }},
    {"ValidateGooglePlayPurchase", "PurchasePrice", 0, 1'000'000'000,
     [](ArgumentBounds& b, const Json& v) { return b.Receipt(0, kTestNow, v); }},
    {"ReceiptState", "purchaseState", 0, 2,
     [](ArgumentBounds& b, const Json& v) { return b.Receipt(v, kTestNow, 499); }},
    {"ReceiptTime", "purchaseTime", 0, kInt64Max,
     [](ArgumentBounds& b, const Json& v) { return b.Receipt(0, v, 499); }},
    {"increaseQuestCounter", "questIndex", 0, 4,
     [](ArgumentBounds& b, const Json& v) {
         return b.RunFunction("increaseQuestCounter", {{"questIndex", v}});
     }},
    {"increaseCharacterLevel", "targetLevel", 1, 300,
     [](ArgumentBounds& b, const Json& v)
     {
         return b.RunFunction("increaseCharacterLevel",
                              {{"characterID", b.theos}, {"characterName", "Theos"}, {"targetLevel", v}});
     }},
    {"getTimeEarning", "multiplier", 1, 2,
     [](ArgumentBounds& b, const Json& v) {
         return b.RunFunction("getTimeEarning", {{"multiplier", v}});
     }},
    {"increaseShopRVCounter", "index", 0, 1'000'000,
     [](ArgumentBounds& b, const Json& v) { return ShopIndex(b, "increaseShopRVCounter", v); }},
    {"increaseCharacterShopRVCounter", "index", 0, 1'000'000,
     [](ArgumentBounds& b, const Json& v) { return ShopIndex(b, "increaseCharacterShopRVCounter", v); }},
    {"claimFreeShopReward", "index", 0, 1'000'000,
     [](ArgumentBounds& b, const Json& v) { return ShopIndex(b, "claimFreeShopReward", v); }},
    {"buyCurrencyShopItem", "index", 0, 1'000'000,
     [](ArgumentBounds& b, const Json& v) { return ShopIndex(b, "buyCurrencyShopItem", v); }},
};

// The number as JSON text reads it, and, when it fits, as the game builds it.
std::vector<Json> BothKinds(std::int64_t value, bool aboveInt64)
{
    if (aboveInt64)
        return {Json::parse(std::to_string(static_cast<std::uint64_t>(kInt64Max) + 1))};
    return {Json::parse(std::to_string(value)), Json(value)};
}

TEST_P(ArgumentBounds, RefusesBothSidesOfTheRangeAndChangesNothing)
{
    const BoundsCase& row = GetParam();
    theos = HeroId("Theos");
    // Earnings are due, so that an accepted multiplier pays and a refused one is seen to keep them.
    now += 3 * kHourMs;
    struct Value
    {
        const char* name;
        std::int64_t number;
        bool aboveInt64;
        bool accepted;
    };
    const bool maximumIsInt64 = row.maximum == kInt64Max;
    const Value values[] = {
        {"minimum - 1", row.minimum - 1, false, false},
        {"minimum", row.minimum, false, true},
        {"maximum", row.maximum, false, true},
        {"maximum + 1", maximumIsInt64 ? 0 : row.maximum + 1, maximumIsInt64, false},
        {"zero", 0, false, row.minimum <= 0 && row.maximum >= 0},
    };
    const std::string boundText = std::string("\"") + row.field + "\" must be a whole number";
    for (const Value& value : values)
        for (const Json& number : BothKinds(value.number, value.aboveInt64))
        {
            SCOPED_TRACE(std::string(value.name) + " as " + number.dump() +
                         (number.is_number_unsigned() ? " (unsigned)" : " (signed)"));
            const Json before = FullSnapshot();
            const BackendAnswer answer = row.send(*this, number);
            const std::string refusal = RefusalText(answer);
            if (value.accepted)
            {
                EXPECT_EQ(refusal.find(boundText), std::string::npos) << refusal;
                continue;
            }
            EXPECT_NE(refusal.find(boundText), std::string::npos) << refusal;
            if (!answer.IsSuccess())
            {
                EXPECT_EQ(answer.Error().code, BackendError::Code::InvalidArgument);
            }
            EXPECT_EQ(FullSnapshot(), before);
        }
}

INSTANTIATE_TEST_SUITE_P(EveryWholeNumberArgument, ArgumentBounds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BoundsCase>& info)
                         { return std::string(info.param.name) + "_" + info.param.field; });

class TimeEarningMultiplier : public ServerFunctionFixture
{
};

// A multiplier of 0 once paid nothing, emptied the stored earnings and counted a collection.
TEST_F(TimeEarningMultiplier, ZeroIsRefusedAndKeepsTheEarningsAndTheQuests)
{
    now += 3 * kHourMs;
    const Json before = UserData();
    const std::int64_t sc = Balance("SC");
    const std::string refusal = Refusal("getTimeEarning", Json{{"multiplier", Json::parse("0")}});
    EXPECT_NE(refusal.find("\"multiplier\" must be a whole number from 1 to 2"), std::string::npos)
        << refusal;
    EXPECT_EQ(UserData(), before);
    EXPECT_EQ(Balance("SC"), sc);
    // The earnings are still there to collect, and the collection counts once.
    const Json collected = Run("getTimeEarning", {{"multiplier", 1}});
    EXPECT_EQ(collected["VirtualCurrency"]["SC"], sc + 300);
    EXPECT_EQ(Json::parse(collected["UserDataChange"]["questCounters"].get<std::string>())[3]["total"], 1);
}

} // namespace
} // namespace ostrel::testing
