#include "support/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// The window resources that tools write are what the tools write today: a hand edit or a tool change that
// was not run shows here.
TEST(WindowFiles, AreWhatTheirToolsWrite)
{
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no python3 to run the tools";
    }
    const std::filesystem::path tools =
        std::filesystem::path(testing_support::AssetsDir()).parent_path() / "tools";
    for (const char* name : {"make_board_ui.py", "make_feature_ui.py", "make_gun_windows_ui.py"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path tool = tools / name;
        ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
        const std::string command = "python3 '" + tool.string() + "' --check";
        EXPECT_EQ(std::system(command.c_str()), 0)
            << "the window files differ from tools/" << name << ": edit the tool and run it";
    }
}
