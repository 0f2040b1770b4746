#include "game/sdk/SystemBrowser.h"

#include "support/TempFolder.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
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

TEST(SystemBrowser, TheStartedProgramInheritsNoDescriptorOfTheGame)
{
    testing_support::TempFolder folder;
    // Opened as a careless library would, without close-on-exec.
    const int inherited = ::open((folder.Path() / "store").c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(inherited, 3);
    const std::string fd = std::to_string(inherited);
    const std::filesystem::path out = folder.Path() / "out.txt";
    const std::filesystem::path done = folder.Path() / "done";
    ASSERT_TRUE(
        SystemBrowser::Spawn({"/bin/sh", "-c",
                              "if [ -e /proc/self/fd/" + fd + " ]; then echo open; else echo closed; fi > '" +
                                  out.string() + "'; touch '" + done.string() + "'"}));
    // The program runs on its own; its result is awaited, not timed.
    for (int i = 0; i < 1000 && !std::filesystem::exists(done); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(inherited);
    ASSERT_TRUE(std::filesystem::exists(done));
    EXPECT_EQ(testing_support::ReadBytes(out), "closed\n");
}
