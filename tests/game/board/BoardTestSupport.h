#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiLocator.h"
#include "game/board/IdleWeapon.h"
#include "game/board/IdleWeaponView.h"
#include "game/main/SceneTestSupport.h"
#include "game/model/PlayerModel.h"
#include "game/model/WeaponModel.h"
#include "game/session/GameManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace board_test {

// The main menu over a fresh store, with the board laid out as `ids` (gun id per slot) and, unless told
// otherwise, every lesson done so the board opens straight into play.
class BoardWorld
{
public:
    explicit BoardWorld(std::vector<std::int32_t> ids = {}, bool lessonsDone = true)
    {
        game::PlayerModel& player = game::PlayerModel::Instance();
        if (lessonsDone) {
            player.SetGuideHechengBtn(true);
            player.SetGuideHecheng(true);
            player.SetGuideHechengBtn_Second(true);
            player.SetGuideHecheng_Second(true);
        }
        SetIds(ids);
    }

    // Lays the board out before it loads, the guns up to the highest unlocked.
    static void SetIds(const std::vector<std::int32_t>& ids)
    {
        game::WeaponModel& weapons = game::WeaponModel::Instance();
        std::int32_t highest = 1;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            weapons.SetIdleWeaponID(static_cast<std::int32_t>(i), ids[i]);
            highest = std::max(highest, ids[i]);
        }
        for (std::int32_t id = 2; id <= highest; ++id) {
            weapons.UnlockedCar(id);
        }
    }

    void Load() { m_World.Load("MainMenu"); }

    scene_test::SceneWorld& World() { return m_World; }
    testing_support::TestRuntime& Test() { return m_World.Test(); }

    static game::IdleWeaponView& Board() { return *game::GameManager::Instance().m_IdleWeaponView; }
    static game::IdleWeapon& Slot(int i) { return Board().Slot(i); }
    static std::vector<std::int32_t> Ids() { return game::WeaponModel::Instance().IdleWeaponIDs(); }

    static glm::vec2 WindowPoint(const std::string& name)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(name);
        EXPECT_TRUE(object) << "no object " << name;
        const std::optional<glm::vec2> at = object ? engine::UiLocator::Locate(*object) : std::nullopt;
        return engine::Input::ScreenToWindow(at.value_or(glm::vec2(0.0f)));
    }

    // A finger pressed on `from`, moved over a few frames and lifted on `to`, then the merge animation's
    // time.
    void Drag(const std::string& from, const std::string& to, double settle = 0.5)
    {
        const glm::vec2 a = WindowPoint(from);
        const glm::vec2 b = WindowPoint(to);
        Pointer(engine::PointerAction::Down, a);
        for (int i = 1; i <= 6; ++i) {
            Pointer(engine::PointerAction::Move, a + (b - a) * (static_cast<float>(i) / 6.0f));
        }
        Pointer(engine::PointerAction::Up, b);
        Test().RunFor(settle);
    }

    void Pointer(engine::PointerAction action, glm::vec2 window)
    {
        engine::PointerEvent event;
        event.Action = action;
        event.WindowPosition = window;
        engine::Input::Queue(event);
        Test().Frame();
    }

private:
    scene_test::SceneWorld m_World;
};

} // namespace board_test
