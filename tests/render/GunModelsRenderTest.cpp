#include "GlWindowFixture.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/ModelPictures.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "support/Paths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kCellWidth = 240;
constexpr int kCellHeight = 140;

std::string ModelName(int index)
{
    return (index < 9 ? "Gun_0" : "Gun_") + std::to_string(index + 1);
}

// The twenty gun models side by side in a real window, each taken as a picture the way the board takes them.
// MF_GUN_MODELS_PNG=FILE keeps the sheet.
class GunModelsWindow : public render_test::GlWindowFixture
{
protected:
    void SetUp() override
    {
        RegisterEngineComponents();
        Resources::SetRoot(testing_support::AssetsDir());
        ASSERT_NO_FATAL_FAILURE(
            OpenWindow("gun models render test", kColumns * kCellWidth, kRows * kCellHeight));
    }
    void TearDown() override
    {
        ModelPictures::Clear();
        CloseWindow();
        RenderSettings::Reset();
        Resources::Reset();
        ExpectNoErrorLogged();
    }

    static TextureId Picture(int index)
    {
        const auto prefab = Resources::LoadRequired<Prefab>("Guns/PlayerGun/" + ModelName(index) + "/Gun");
        const Ref<GameObject> gun = Instantiate(prefab);
        gun->SetActive(false);
        PictureOptions options;
        options.Width = kCellWidth;
        options.Height = kCellHeight;
        options.Background = kBackground;
        const TextureId picture = ModelPictures::Render(ModelName(index), *gun, options);
        Object::DestroyImmediate(*gun);
        return picture;
    }

    static glm::ivec2 CellCorner(int index)
    {
        return {(index % kColumns) * kCellWidth, (kRows - 1 - index / kColumns) * kCellHeight};
    }

    static constexpr Color kBackground{0.93f, 0.9f, 0.82f, 1.0f};
};

// Share of a cell's pixels that are not the background, and the cell's mean colour.
struct CellLook
{
    float Covered = 0.0f;
    Color Mean{0, 0, 0, 1};
};

CellLook Look(const PixelBuffer& pixels, glm::ivec2 corner, Color background)
{
    CellLook look;
    int covered = 0;
    for (int y = corner.y; y < corner.y + kCellHeight; ++y) {
        for (int x = corner.x; x < corner.x + kCellWidth; ++x) {
            const Color c = pixels.At(x, pixels.Height() - 1 - y);
            const float distance =
                std::abs(c.R - background.R) + std::abs(c.G - background.G) + std::abs(c.B - background.B);
            if (distance > 0.1f) {
                ++covered;
                look.Mean.R += c.R;
                look.Mean.G += c.G;
                look.Mean.B += c.B;
            }
        }
    }
    look.Covered = static_cast<float>(covered) / (kCellWidth * kCellHeight);
    if (covered > 0) {
        look.Mean.R /= static_cast<float>(covered);
        look.Mean.G /= static_cast<float>(covered);
        look.Mean.B /= static_cast<float>(covered);
    }
    return look;
}

} // namespace

TEST_F(GunModelsWindow, EveryModelTakesAPictureThatShowsAGun)
{
    std::vector<TextureId> pictures;
    for (int i = 0; i < kColumns * kRows; ++i) {
        pictures.push_back(Picture(i));
    }
    UiDrawList list;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const glm::vec2 low(CellCorner(i));
        const glm::vec2 high = low + glm::vec2(kCellWidth, kCellHeight);
        list.AddQuad(pictures[static_cast<std::size_t>(i)],
                     {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)}, glm::vec2(0.0f),
                     glm::vec2(1.0f), Color::White());
    }
    const PixelBuffer pixels = Frame([&list](Renderer& renderer) { renderer.DrawUi(list); });
    if (const char* keep = std::getenv("MF_GUN_MODELS_PNG")) {
        WritePng(keep, pixels);
    }
    for (int i = 0; i < kColumns * kRows; ++i) {
        SCOPED_TRACE(ModelName(i));
        const CellLook look = Look(pixels, CellCorner(i), kBackground);
        // A side view of a gun fitted to the cell covers a good part of it, never all of it.
        EXPECT_GT(look.Covered, 0.08f);
        EXPECT_LT(look.Covered, 0.85f);
    }
}

// The gun pictures are read back from their render targets to be kept on disk.
TEST_F(GunModelsWindow, ARenderTargetReadsBackTopRowFirstWithItsSeeThroughBackground)
{
    GameObject& model = GameObject::CreateInactive("Model");
    GameObject& top = GameObject::Create("Top", model.transform());
    top.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    top.AddComponent<MeshRenderer>().SetTint(Color::Red());
    top.GetComponent<MeshRenderer>()->SetUnlit(true);
    // An invisible partner below it, so the picture's lower half stays empty.
    GameObject& bottom = GameObject::Create("Bottom", model.transform());
    bottom.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    bottom.transform().SetLocalScale(glm::vec3(0.001f));
    bottom.AddComponent<MeshRenderer>().SetTint(Color::Red());
    PictureOptions options;
    options.Width = 32;
    options.Height = 32;
    options.Margin = 0.0f;
    const TextureId picture = ModelPictures::Render("probe", model, options);
    const TextureId never = TextureStore::CreateRenderTarget(8, 8);
    PixelBuffer read;
    Frame([&](Renderer& renderer) { read = renderer.ReadTarget(picture); });
    Object::DestroyImmediate(model);

    ASSERT_EQ(read.Width(), 32);
    ASSERT_EQ(read.Height(), 32);
    const Color upper = read.At(16, 4);
    EXPECT_GT(upper.R, 0.9f);
    EXPECT_GT(upper.A, 0.99f);
    EXPECT_LT(read.At(16, 28).A, 0.01f) << "row 0 is the top";
    EXPECT_TRUE(Graphics::Renderer().ReadTarget(never).Empty()) << "nothing drawn into it";
    EXPECT_TRUE(Graphics::Renderer().ReadTarget(kNoTexture).Empty());
    ModelPictures::Release("probe");
    EXPECT_EQ(ModelPictures::Find("probe"), kNoTexture);
    TextureStore::Release(never);
}
