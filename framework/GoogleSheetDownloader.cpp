#include "framework/GoogleSheetDownloader.h"

#include "engine/io/Log.h"

#include <atomic>
#include <thread>
#include <utility>

namespace ostrel
{

namespace
{

// What the worker hands to the main loop; shared, so that either side may go first.
struct Download
{
    HttpResponse response;
    std::atomic<bool> done = false;
};

} // namespace

std::string GoogleSheetDownloader::ExportAddress(std::string_view url)
{
    constexpr std::string_view from = "/edit#";
    constexpr std::string_view to = "/export?format=csv&";
    std::string address;
    for (std::size_t at = url.find(from); at != std::string_view::npos; at = url.find(from))
    {
        address.append(url.substr(0, at)).append(to);
        url.remove_prefix(at + from.size());
    }
    return address.append(url);
}

Routine GoogleSheetDownloader::DownloadCSV(std::shared_ptr<AHttpClient> client, std::string url,
                                           Callback callback, std::chrono::milliseconds timeout)
{
    auto download = std::make_shared<Download>();
    std::thread(
        [client, download, address = ExportAddress(url), timeout]
        {
            download->response = client->Get(address, timeout);
            download->done.store(true, std::memory_order_release);
        })
        .detach();
    co_await WaitUntil([download] { return download->done.load(std::memory_order_acquire); });
    if (!download->response.ok)
    {
        Log::Error("Error downloading: " + download->response.error);
        co_return;
    }
    if (callback)
        callback(download->response.body);
}

} // namespace ostrel
