#include "game/board/GunModelView.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/main/GameComponents.h"
#include "support/Paths.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

// The board's turning gun: which model instance it holds, and what it shows, headless.

using engine::GameObject;
using engine::Ref;
using game::GunModelView;

namespace {

class GunModelViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::Reset();
        engine::Resources::SetRoot(testing_support::AssetsDir());
        GameObject& canvas = GameObject::Create<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& gunPos = GameObject::Create<engine::RectTransform>("GunPos", canvas.transform());
        static_cast<engine::RectTransform&>(gunPos.transform()).SetSizeDelta({400, 300});
        m_View = &gunPos.AddComponent<GunModelView>();
    }
    void TearDown() override { engine::Resources::Reset(); }

    // The model instances below GunPos (each named after its model).
    int Instances(const std::string& model) const
    {
        int count = 0;
        const engine::Transform& gunPos = m_View->transform();
        for (int i = 0; i < gunPos.ChildCount(); ++i) {
            count += gunPos.GetChild(i).gameObject().Name() == model ? 1 : 0;
        }
        return count;
    }

    bool ImageShown() const
    {
        const Ref<engine::Transform> image = m_View->transform().Find("GunImage");
        return image && image->gameObject().GetComponent<engine::RawImage>()->Enabled();
    }

    testing_support::TestRuntime m_Test;
    GunModelView* m_View = nullptr;
};

} // namespace

TEST_F(GunModelViewTest, HoldsOneInactiveInstanceOfTheGunOnShow)
{
    EXPECT_FALSE(m_View->WeaponObj());
    m_Test.Frame();
    EXPECT_FALSE(ImageShown()) << "nothing to show yet";

    m_View->SetGun("Gun_07");
    ASSERT_TRUE(m_View->WeaponObj());
    EXPECT_EQ(m_View->WeaponObj()->Name(), "Gun_07");
    EXPECT_FALSE(m_View->WeaponObj()->ActiveSelf()) << "no scene camera may draw it where the UI puts it";
    EXPECT_TRUE(m_View->WeaponObj()->transform().Find("Muzzle"));
    m_Test.Frame();
    EXPECT_TRUE(ImageShown());
    EXPECT_NE(m_View->Texture(), engine::kNoTexture);

    m_View->WeaponObj()->SetActive(true);
    m_Test.Frame();
    EXPECT_FALSE(m_View->WeaponObj()->ActiveSelf()) << "made live by someone else, it is put back";

    m_View->SetGun("Gun_07");
    m_View->SetGun("Gun_12");
    m_Test.Frame();
    EXPECT_EQ(Instances("Gun_07"), 0);
    EXPECT_EQ(Instances("Gun_12"), 1);
    EXPECT_EQ(m_View->GunModel(), "Gun_12");

    m_View->SetGun("");
    m_Test.Frame();
    EXPECT_EQ(Instances("Gun_12"), 0);
    EXPECT_FALSE(ImageShown());
}

TEST_F(GunModelViewTest, AnUnknownModelShowsNothingAndIsLogged)
{
    engine::LogCapture log;
    m_View->SetGun("Gun_01");
    m_View->SetGun("Gun_99");
    m_Test.Frame();
    EXPECT_FALSE(m_View->WeaponObj());
    EXPECT_EQ(Instances("Gun_01"), 0);
    EXPECT_FALSE(ImageShown());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Guns/PlayerGun/Gun_99/Gun")) << log.Text();
}

TEST_F(GunModelViewTest, SwingsSlowlyEitherSideOfTheSideView)
{
    m_View->SetGun("Gun_03");
    // 36 degrees of phase a second: a swing of 40 degrees either way, there and back in ten seconds.
    const struct
    {
        double Seconds;
        float Angle;
    } cases[] = {
        {2.5, 40.0f}, {2.5, 0.0f}, {2.5, -40.0f}, {2.5, 0.0f}, {1.0, 40.0f * std::sin(0.2f * 3.14159265f)}};
    for (const auto& step : cases) {
        m_Test.RunFor(step.Seconds);
        EXPECT_NEAR(m_View->Angle(), step.Angle, 1.0f);
    }
}

TEST_F(GunModelViewTest, APrefabNamesItsFirstModel)
{
    engine::Resources::AddMemoryFile(
        "Resources/Test/GunPos.json",
        R"({"name": "GunPos", "components": [{"type": "RectTransform", "m_SizeDelta": [300, 200]},
            {"type": "GunModelView", "m_GunModel": "Gun_20", "m_Swing": 0, "m_TurnSpeed": 90}]})");
    const auto prefab = engine::Resources::LoadRequired<engine::Prefab>("Test/GunPos");
    const Ref<GameObject> gunPos = engine::Instantiate(prefab, *m_View->transform().Parent());
    const Ref<GunModelView> view = gunPos->GetComponent<GunModelView>();
    ASSERT_TRUE(view->WeaponObj());
    EXPECT_EQ(view->WeaponObj()->Name(), "Gun_20");
    m_Test.RunFor(1.0);
    EXPECT_NEAR(view->Angle(), 90.0f, 2.0f);
}

TEST_F(GunModelViewTest, ThePictureIsMadeAgainOnlyWhenTheRectOutgrowsItOrChangesShape)
{
    m_View->SetGun("Gun_08");
    m_Test.Frame();
    const engine::TextureId first = m_View->Texture();
    ASSERT_NE(first, engine::kNoTexture);
    EXPECT_EQ(engine::TextureStore::Width(first), 800) << "twice the rect's 400 x 300";
    EXPECT_EQ(engine::TextureStore::Height(first), 600);

    auto& rect = static_cast<engine::RectTransform&>(m_View->transform());
    const struct
    {
        glm::vec3 Scale;
        glm::vec2 Size;
        bool Kept;
    } cases[] = {
        {{0.8f, 0.8f, 1.0f}, {400, 300}, true},   // a window's opening tween
        {{0.55f, 0.55f, 1.0f}, {400, 300}, true}, // still more than half of the picture
        {{1.0f, 1.0f, 1.0f}, {400, 300}, true},   // back to full size
        {{0.3f, 0.3f, 1.0f}, {400, 300}, false},  // far smaller: a smaller picture
        {{1.0f, 1.0f, 1.0f}, {400, 300}, false},  // larger than that picture again
        {{1.0f, 1.0f, 1.0f}, {400, 200}, false},  // another shape
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(testing::Message() << step.Scale.x << " " << step.Size.y);
        const engine::TextureId before = m_View->Texture();
        rect.SetLocalScale(step.Scale);
        rect.SetSizeDelta(step.Size);
        m_Test.Frame();
        EXPECT_EQ(m_View->Texture() == before, step.Kept);
        EXPECT_TRUE(engine::TextureStore::Exists(m_View->Texture()));
        if (!step.Kept) {
            EXPECT_FALSE(engine::TextureStore::Exists(before)) << "the old picture is released";
        }
    }
}
