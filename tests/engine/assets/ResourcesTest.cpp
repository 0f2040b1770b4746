#include "AssetTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace assets_test;
using testing::HasSubstr;

namespace {

// A mono 16-bit WAV file of `frames` silent samples at 8000 Hz.
std::string SilentWav(std::uint32_t frames)
{
    auto u32 = [](std::uint32_t value) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i) {
            bytes[static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
        }
        return bytes;
    };
    auto u16 = [&](std::uint32_t value) {
        return u32(value).substr(0, 2);
    };
    std::string format = u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) + u16(16);
    std::string data(frames * 2, '\0');
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + format + "data" + u32(frames * 2) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

class ResourcesTest : public AssetTest
{
};

TEST_F(ResourcesTest, CacheHitsUntilUnloadOrClear)
{
    Resources::AddMemoryFile("Resources/pool.json", R"({"name": "Pool"})");
    auto first = Resources::Load<TextAsset>("pool");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "pool");
    EXPECT_EQ(first->Text(), R"({"name": "Pool"})");
    EXPECT_EQ(Resources::Load<TextAsset>("pool"), first);
    EXPECT_EQ(Resources::LoadRequired<TextAsset>("pool"), first);
    EXPECT_EQ(Resources::PathOf(first.get()), "pool");

    Resources::Unload<TextAsset>("pool");
    auto second = Resources::Load<TextAsset>("pool");
    EXPECT_NE(second, first);
    EXPECT_EQ(first->Text(), second->Text());
    Resources::ClearCache();
    EXPECT_NE(Resources::Load<TextAsset>("pool"), second);
    // The same file as another type is another entry.
    EXPECT_EQ(Resources::Load<Prefab>("pool")->Name(), "Pool");
    EXPECT_EQ(Resources::Load<TextAsset>("pool"), Resources::Load<TextAsset>("pool"));
}

TEST_F(ResourcesTest, MissingResourceIsNullAndLoggedOnceOrThrowsWithTheFilesTried)
{
    TempAssets assets;
    Resources::SetRoot(assets.Path());
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/none"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/none"), nullptr);
    EXPECT_EQ(Occurrences(log.Text(), "no TextAsset at 'Texts/none'"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no TextAsset"));
    EXPECT_FALSE(Resources::Exists<TextAsset>("Texts/none"));
    try {
        Resources::LoadRequired<TextAsset>("Texts/none");
        FAIL() << "no error";
    } catch (const ResourceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("no TextAsset at 'Texts/none': looked for Texts/none.json, "
                                            "Texts/none.txt in " +
                                            (assets.Path() / "Resources").string()));
    }
    struct Unknown
    {
    };
    EXPECT_THROW(Resources::Load<Unknown>("x"), std::logic_error);
}

TEST_F(ResourcesTest, FilesComeFromTheAssetsFolderThroughEachTypesLoader)
{
    TempAssets assets;
    assets.Write("Resources/Audio/click.wav", SilentWav(4000));
    assets.Write("Resources/Audio/bad.wav", "RIFX");
    assets.Write("Resources/UI/Panel.json", R"({"name": "Panel"})");
    assets.Write("Resources/data.blob", "bytes");
    Resources::SetRoot(assets.Path());
    EXPECT_EQ(Resources::ScenesFolder(), assets.Path() / "Scenes");
    EXPECT_EQ(Resources::DatasFolder(), assets.Path() / "Datas");

    auto clip = Resources::LoadRequired<AudioClip>("Audio/click");
    EXPECT_EQ(clip->Name(), "click");
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.5f);
    auto panel = Resources::LoadRequired<Prefab>("UI/Panel");
    EXPECT_EQ(panel->Name(), "Panel");
    EXPECT_EQ(panel->Path(), "UI/Panel");
    EXPECT_EQ(panel->Source(), "Resources/UI/Panel.json");
    EXPECT_EQ(Resources::LoadRequired<Blob>("data")->Bytes, "bytes");
    EXPECT_TRUE(Resources::Exists<Prefab>("UI/Panel"));
    try {
        Resources::Load<AudioClip>("Audio/bad");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Resources/Audio/bad.wav"));
    }
}
