#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/services/backend/BackendFixture.h"

namespace ostrel::testing
{
namespace
{

using Json = nlohmann::json;

class CrashTest : public BackendFixture
{
};

// Runs purchases until killed, writing one byte to `reportFd` after each committed one.
[[noreturn]] void BuyForever(const std::filesystem::path& data, const std::filesystem::path& content,
                             int reportFd)
{
    std::string error;
    std::unique_ptr<BackendService> service = BackendService::Open({data, content, {}, {}}, error);
    if (!service)
        _exit(2);
    const BackendAnswer login = service->Handle(
        {BackendRequestName::LoginWithCustomId, {{"CustomId", "device-0001"}, {"CreateAccount", false}}});
    if (!login.IsSuccess())
        _exit(3);
    const std::string ticket = login.Result()["SessionTicket"].get<std::string>();
    const Json purchase = {{"CatalogVersion", "Items"},
                           {"ItemId", "ItemContainerReward"},
                           {"VirtualCurrency", "HC"},
                           {"Price", 50}};
    for (;;)
    {
        if (!service->Handle({BackendRequestName::PurchaseItem, purchase, ticket}).IsSuccess())
            _exit(4);
        const char done = 1;
        if (write(reportFd, &done, 1) != 1)
            _exit(5);
    }
}

TEST_F(CrashTest, AKilledProcessLosesNoCommittedPurchaseAndLeavesNoHalfOfOne)
{
    NewAccount();
    Prepare({{"add", {{"HC", 1'000'000}}}});
    const std::int64_t startHc = Balance("HC");
    m_service.reset();

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(pipeFds[0]);
        BuyForever(DataFolder(), ContentFolder(), pipeFds[1]);
    }
    close(pipeFds[1]);
    int confirmed = 0;
    char byte = 0;
    while (confirmed < 200 && read(pipeFds[0], &byte, 1) == 1)
        ++confirmed;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(confirmed, 200) << "the buyer stopped early, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status));

    Reopen();
    ASSERT_TRUE(Login("device-0001", false).IsSuccess());
    const std::int64_t bought = FindItem("ItemContainerReward")["RemainingUses"].get<std::int64_t>();
    EXPECT_GE(bought, confirmed) << "every confirmed purchase is kept";
    EXPECT_EQ(Balance("HC"), startHc - 50 * bought)
        << "each kept purchase was paid, and each payment granted";
}

} // namespace
} // namespace ostrel::testing
