#include "game/board/WeaponView.h"

#include "game/board/DragComponent.h"
#include "game/board/DragItemComponent.h"
#include "game/board/GunWindowsTestSupport.h"
#include "game/ui/ScrollView.h"

#include <any>
#include <cmath>
#include <gtest/gtest.h>

using game::DragComponent;
using gun_windows_testing::GunWorld;

namespace {

// The gun list opened from the board's gun-list button, guns 1..10 unlocked of 40, the battle gun 3.
class WeaponViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        game::WeaponModel::Instance().SetCurrentWeaponByID(3);
        m_View = &m_World.OpenFromBoard<game::WeaponView>("btnSelectWeapon");
        m_World.Test().RunFor(1.0);
        m_CentreY = engine::UiLocator::Locate(m_View->List()->gameObject()).value_or(glm::vec2(0.0f)).y;
    }

    DragComponent& Drag() { return *m_View->Drag(); }
    float Position() { return m_View->List()->horizontalNormalizedPosition(); }
    bool Shown(const std::string& path) const { return m_View->FindChild(path)->ActiveInHierarchy(); }
    std::string Text(const std::string& path) const { return GunWorld::TextOf(*m_View, path); }

    void Pointer(engine::PointerAction action, float x)
    {
        engine::PointerEvent event;
        event.Action = action;
        event.WindowPosition = engine::Input::ScreenToWindow({x, m_CentreY});
        engine::Input::Queue(event);
        m_World.Test().Frame();
    }
    // A drag from x = 700 (300 to the right) by `step` pixels a frame, `frames` times, then let go there.
    void Swipe(float step, int frames)
    {
        float x = step > 0 ? 300.0f : 700.0f;
        Pointer(engine::PointerAction::Down, x);
        x += step > 0 ? 20.0f : -20.0f;
        Pointer(engine::PointerAction::Move, x);
        for (int i = 0; i < frames; ++i) {
            x += step;
            Pointer(engine::PointerAction::Move, x);
        }
        Pointer(engine::PointerAction::Up, x);
    }
    void Settle()
    {
        ASSERT_TRUE(m_World.Test().RunUntil([this] { return Drag().SeletdOK(); }, 600));
    }

    GunWorld m_World;
    game::WeaponView* m_View = nullptr;
    float m_CentreY = 0.0f;
};

TEST_F(WeaponViewTest, OpensOnTheBattleGunMarkedInUse)
{
    EXPECT_EQ(m_View->List()->numItems(), 40);
    EXPECT_NEAR(Position(), 2.0f / 39.0f, 1e-4);
    EXPECT_EQ(m_View->WeaponID(), 3);
    const game::Weapon& gun = GunWorld::Gun(3);
    EXPECT_EQ(Text("txtWeaponName"), gun.WeaponName());
    EXPECT_EQ(Text("txtWeaponID"), "3");
    EXPECT_EQ(Text("txt_m_Damage"), std::to_string(gun.Damage()));
    EXPECT_EQ(Text("txt_m_Magazine"), std::to_string(gun.Magazine()));
    EXPECT_NEAR(m_View->FindInChildRequired<engine::Image>("img_m_Damage").FillAmount(),
                std::min(1.0f, static_cast<float>(gun.Damage()) * 0.01f), 1e-6);
    EXPECT_TRUE(Shown("Panel/imgUsing"));
    EXPECT_FALSE(Shown("Panel/btnSelectWeapon"));
    EXPECT_FALSE(Shown("Panel/imgLocked"));
    // The gun at the centre line is the largest.
    for (const game::ItemInfo& item : m_View->List()->VirtualItems()) {
        if (item.active && item.actualIndex == 2) {
            EXPECT_NEAR(item.transform->LocalScale().x, 1.2f, 1e-3);
        } else if (item.active) {
            EXPECT_LT(item.transform->LocalScale().x, 1.2f);
        }
    }
}

TEST(DragComponentFlick, ReleaseSpeedPicksHowManyGunsToSkip)
{
    struct Case
    {
        float m_Dx;
        float m_V;
        int m_Current;
        int m_Nearest;
        int m_Expected;
    };
    const Case cases[] = {
        {-300, -3000, 5, 5, 7}, // 3000 px/s to the left: two guns on
        {-300, -5000, 5, 5, 9},    {-300, -4500, 5, 5, 8}, {-300, -3500, 5, 5, 8}, {-300, -2500, 5, 5, 7},
        {-300, -700, 5, 5, 6},     {-300, -699, 5, 6, 6},  {-300, -300, 5, 6, 6}, // slow: the nearest gun
        {300, 3500, 5, 5, 3}, // the way back counts a threshold out: 3500 is two guns
        {300, 3501, 5, 5, 2},      {300, 800, 5, 5, 4},    {300, 700, 5, 4, 4},    {2, -9000, 5, 9, 5},
        {-1.5f, -9000, 5, 9, 5},                         // a tap stays
        {-300, -9000, 38, 38, 39}, {300, 9000, 1, 1, 0}, // clamped at both ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_Dx) + " at " + std::to_string(c.m_V));
        EXPECT_EQ(DragComponent::FlickTarget(c.m_Dx, c.m_V, c.m_Current, c.m_Nearest, 40), c.m_Expected);
    }
}

TEST_F(WeaponViewTest, ASlowDragSnapsToTheNearestGunAndAFlickSkips)
{
    // 300 px left, slowly: three quarters of a gun on, so the next gun.
    Swipe(-10.0f, 28);
    Settle();
    EXPECT_EQ(Drag().CurrentIndex(), 3);
    EXPECT_NEAR(Position(), 3.0f / 39.0f, 1e-4);
    EXPECT_EQ(m_View->WeaponID(), 4);
    EXPECT_EQ(Text("txtWeaponName"), GunWorld::Gun(4).WeaponName());
    EXPECT_TRUE(Shown("Panel/btnSelectWeapon"));

    // About 2900 px/s to the left: two guns on.
    Swipe(-60.0f, 4);
    Settle();
    EXPECT_EQ(Drag().CurrentIndex(), 5);
    EXPECT_EQ(m_View->WeaponID(), 6);

    // 4800 px/s to the right: four back.
    Swipe(100.0f, 4);
    Settle();
    EXPECT_EQ(Drag().CurrentIndex(), 1);
    EXPECT_EQ(m_View->WeaponID(), 2);
}

TEST_F(WeaponViewTest, SelectMakesTheSettledGunTheBattleGun)
{
    engine::Button& select = GunWorld::ButtonAt(*m_View, "btnSelectWeapon");
    m_World.Press(GunWorld::ButtonAt(*m_View, "btnNext"));
    m_World.Press(GunWorld::ButtonAt(*m_View, "btnNext"));
    // Still moving: the select button waits.
    select.Press();
    m_World.Test().RunFor(0.2);
    EXPECT_EQ(game::WeaponModel::Instance().CurrentWeaponID(), 3);
    Settle();
    EXPECT_EQ(m_View->WeaponID(), 5);
    m_World.Press(select);
    EXPECT_EQ(game::WeaponModel::Instance().CurrentWeaponID(), 5);
    EXPECT_EQ(m_World.Events().Count("UpdateCurretnWeapon"), 1u);
    EXPECT_TRUE(Shown("Panel/imgUsing"));
    EXPECT_FALSE(Shown("Panel/btnSelectWeapon"));
    m_World.Press(GunWorld::ButtonAt(*m_View, "btnLast"));
    Settle();
    EXPECT_EQ(m_View->WeaponID(), 4);
}

TEST_F(WeaponViewTest, ALockedGunIsASilhouetteWithoutStatsAndCannotBeChosen)
{
    m_View->ShowInfo(10);
    EXPECT_EQ(Text("txtWeaponName"), "? ? ?");
    EXPECT_EQ(Text("txt_m_FireRate"), "? ?");
    EXPECT_EQ(m_View->FindInChildRequired<engine::Image>("img_m_Recoil").FillAmount(), 0.0f);
    EXPECT_TRUE(Shown("Panel/imgLocked"));
    EXPECT_FALSE(Shown("Panel/btnSelectWeapon"));
    EXPECT_FALSE(Shown("Panel/imgUsing"));
    for (int step = 0; step < 8; ++step) {
        m_World.Press(GunWorld::ButtonAt(*m_View, "btnNext"));
    }
    Settle();
    EXPECT_EQ(m_View->WeaponID(), 11);
    for (const game::ItemInfo& item : m_View->List()->VirtualItems()) {
        const auto* gun = item.transform->gameObject().GetComponent<game::DragItemComponent>().TryGet();
        if (item.active) {
            EXPECT_EQ(gun->Img()->color() == engine::Color::Black(), item.actualIndex >= 10);
        }
    }
}

TEST(WeaponViewShow, TakesGunPicturesAndRefusesAnythingElse)
{
    GunWorld world;
    auto& view = world.OpenFromBoard<game::WeaponView>("btnSelectWeapon");
    EXPECT_THROW(view.Show(game::UIArg(7)), std::bad_any_cast);
    EXPECT_NO_THROW(view.Show(game::UIArg::Any(std::vector<std::shared_ptr<const engine::Sprite>>{})));
}

} // namespace
