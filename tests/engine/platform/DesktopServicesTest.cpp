/*
 * Starts a real shell through the desktop services to prove that a file left open here does not
 * reach the new program, and checks that the system name begins with the kernel's name.
 */
#include "engine/platform/DesktopServices.h"

#include "support/TempFolder.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

using engine::DesktopServices;

TEST(DesktopServices, TheStartedProgramInheritsNoDescriptorOfTheGame)
{
    testing_support::TempFolder folder;
    // Opened as a careless library would, without close-on-exec.
    const int inherited = ::open((folder.Path() / "store").c_str(), O_CREAT | O_RDWR, 0600);
    // Descriptors 0 to 2 are the standard streams, which would say nothing about a leak.
    ASSERT_GE(inherited, 3);
    const std::string fd = std::to_string(inherited);
    const std::filesystem::path out = folder.Path() / "out.txt";
    const std::filesystem::path done = folder.Path() / "done";
    // The shell looks for the descriptor's number under its own /proc entry. It touches "done"
    // after writing the result, so once "done" exists out.txt is complete.
    ASSERT_TRUE(DesktopServices::Spawn({"/bin/sh", "-c",
                                        "if [ -e /proc/self/fd/" + fd +
                                            " ]; then echo open; else echo closed; fi > '" + out.string() +
                                            "'; touch '" + done.string() + "'"}));
    // The program runs on its own; its result is awaited, not timed.
    for (int i = 0; i < 1000 && !std::filesystem::exists(done); ++i) {
        // A thousand turns of 10 ms bound the wait to about ten seconds if the program never
        // finishes.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(inherited);
    ASSERT_TRUE(std::filesystem::exists(done));
    EXPECT_EQ(testing_support::ReadBytes(out), "closed\n");
}

TEST(DesktopServices, TheSystemIsNamedByItsKernelAndRelease)
{
    const std::string name = DesktopServices().SystemName();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind("Linux ", 0), 0u) << name;
}
