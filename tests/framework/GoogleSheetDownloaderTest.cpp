// The sheet's editing address turned into the address of its CSV export.
#include "framework/GoogleSheetDownloader.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(GoogleSheetDownloader, TheEditingAddressBecomesTheCsvExport)
{
    struct Case
    {
        const char* url;
        const char* address;
    };
    for (const Case& c : {
             Case{"https://sheets.example/d/abc/edit#gid=7",
                  "https://sheets.example/d/abc/export?format=csv&gid=7"},
             Case{"https://sheets.example/d/abc/export?format=csv",
                  "https://sheets.example/d/abc/export?format=csv"},
             Case{"/edit#/edit#", "/export?format=csv&/export?format=csv&"},
             Case{"", ""},
         })
        EXPECT_EQ(GoogleSheetDownloader::ExportAddress(c.url), c.address) << c.url;
}

} // namespace
} // namespace ostrel
