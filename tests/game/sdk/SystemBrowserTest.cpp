#include "game/sdk/SystemBrowser.h"

#include "support/RecordingSystemServices.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::SystemBrowser;

TEST(SystemBrowser, OnlyWebAddressesWithAHostAreOpened)
{
    for (const char* url :
         {"https://store.example/app?id=1&x=2", "http://privacy.example", "HTTPS://Example.COM/a;b"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(SystemBrowser::IsWebAddress(url));
    }
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/", "--help",
                            "-https://x.example", "https://", "https:///path", "http://a b.example",
                            "https://x.example/\n", "mailto:a@b.example", "store.example/app"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(SystemBrowser::IsWebAddress(url));
    }
}

TEST(SystemBrowser, ARefusedOrEmptyAddressNeverReachesTheSystem)
{
    auto recording = std::make_unique<testing_support::RecordingSystemServices>();
    testing_support::RecordingSystemServices& system = *recording;
    auto previous = engine::SystemServices::Install(std::move(recording));
    EXPECT_FALSE(SystemBrowser::Open(""));
    EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd"));
    EXPECT_TRUE(SystemBrowser::Open("https://store.example/"));
    EXPECT_EQ(system.Opened, (std::vector<std::string>{"https://store.example/"}));
    engine::SystemServices::Install(std::move(previous));
}
