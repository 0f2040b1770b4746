#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "support/Paths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// The clip names the folder's README lists: the backticked names in the first cell of its table rows.
std::set<std::string> ListedNames(const std::filesystem::path& readme)
{
    std::ifstream file(readme);
    std::set<std::string> names;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("| `", 0) != 0) {
            continue;
        }
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const std::size_t close = cell.find('`', open + 1);
            names.insert(cell.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    return names;
}

TEST(ShippedClips, EveryListedClipLoadsAsMono22kAndEveryFileIsListed)
{
    const std::filesystem::path folder =
        std::filesystem::path(testing_support::AssetsDir()) / "Resources/Audio";
    const std::set<std::string> listed = ListedNames(folder / "README.md");
    ASSERT_FALSE(listed.empty());
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".wav") {
            files.insert(entry.path().stem().string());
        }
    }
    EXPECT_EQ(files, listed);

    Resources::SetRoot(testing_support::AssetsDir());
    for (const std::string& name : listed) {
        SCOPED_TRACE(name);
        const auto clip = Resources::Load<AudioClip>("Audio/" + name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->LengthSeconds(), 0.02f);
    }
    Resources::Reset();
}

} // namespace
