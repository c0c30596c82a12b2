// Downloads the balancing spreadsheet's CSV export for the developers' balancing import. The
// sheet's address is a setting of the tool that asks (never written in code); the text goes to
// the shared CSV parser (CsvParser) and the balancing import (BalancingUpload) of the rules library.
#pragma once

#include "engine/core/Routine.h"
#include "framework/AHttpClient.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ostrel
{

class GoogleSheetDownloader
{
public:
    using Callback = std::function<void(const std::string& csv)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};

    // The sheet's editing address turned into its CSV export: every "/edit#" becomes
    // "/export?format=csv&".
    static std::string ExportAddress(std::string_view url);

    // A routine to start on a component: the request runs on a worker thread while the frames go
    // on, and the routine hands the answer back on the main loop: `callback` with the downloaded
    // text, or the log line "Error downloading: " + the error and no callback. Stopping the
    // routine drops the answer; the worker ends by itself within `timeout`.
    static Routine DownloadCSV(std::shared_ptr<AHttpClient> client, std::string url, Callback callback,
                               std::chrono::milliseconds timeout = kDefaultTimeout);
};

} // namespace ostrel
