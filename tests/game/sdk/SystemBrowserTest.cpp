#include "game/sdk/SystemBrowser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::SystemBrowser;

TEST(SystemBrowser, OnlyWebAddressesWithAHostBecomeAnXdgOpenArgumentVector)
{
    for (const char* url :
         {"https://store.example/app?id=1&x=2", "http://privacy.example", "HTTPS://Example.COM/a;b"}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(SystemBrowser::BuildCommand(url), (std::vector<std::string>{"xdg-open", url}));
    }
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/", "--help",
                            "-https://x.example", "https://", "https:///path", "http://a b.example",
                            "https://x.example/\n", "mailto:a@b.example", "store.example/app"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(SystemBrowser::BuildCommand(url));
    }
}

TEST(SystemBrowser, ARefusedOrEmptyAddressNeverReachesTheLauncher)
{
    std::vector<std::vector<std::string>> launched;
    SystemBrowser::SetLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_FALSE(SystemBrowser::Open(""));
    EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd"));
    EXPECT_TRUE(SystemBrowser::Open("https://store.example/"));
    SystemBrowser::SetLauncher(nullptr);
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", "https://store.example/"}}));
}
