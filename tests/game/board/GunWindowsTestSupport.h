#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLocator.h"
#include "game/board/BoardTestSupport.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace gun_windows_testing {

// The world of the gun windows: the main menu with its real board over a fresh store and the shipped tables,
// the board laid out as `board` (gun id per slot), guns 1..`unlocked` unlocked, every lesson done, and the
// bus events the windows send recorded.
class GunWorld
{
public:
    explicit GunWorld(int unlocked = 10, std::vector<std::int32_t> board = {1}) : m_Board(std::move(board))
    {
        game::WeaponModel& weapons = game::WeaponModel::Instance();
        for (int id = 1; id <= unlocked; ++id) {
            weapons.UnlockedCar(id);
        }
        weapons.UpdateWeaponShopType();
        m_Board.Load();
        m_Events.Watch<game::Dispatcher::Param>(game::EventName::UI_ShopBuyWeapon);
        m_Events.Watch<game::DiamondLogArgs>(game::EventName::DiamondLog);
        m_Events.Watch<game::VideoLogArgs>(game::EventName::VideoLog);
        m_Events.Watch("UpdateCurretnWeapon");
    }

    testing_support::TestRuntime& Test() { return m_Board.Test(); }
    board_test::BoardWorld& Board() { return m_Board; }
    player_testing::EventLog& Events() { return m_Events; }

    // Opens a window through the board's button of that name and lets it start; the window on top then.
    template <class Window> Window& OpenFromBoard(const std::string& button)
    {
        m_Board.World().Press(button);
        Test().RunFrames(2);
        return Top<Window>();
    }
    // Opens `name` as the board opens its pop-ups and lets it start.
    template <class Window> Window& Open(const std::string& name)
    {
        game::UIMgr& windows = game::UIMgr::Instance();
        if (!windows.LoadUIByName(name, windows.UIActive().TryGet(), false)) {
            throw std::runtime_error("no window " + name);
        }
        Test().RunFrames(2);
        return Top<Window>();
    }
    template <class Window> static Window& Top()
    {
        auto* window = dynamic_cast<Window*>(game::UIMgr::Instance().TopWindow().TryGet());
        if (!window) {
            throw std::runtime_error("the window on top is not the one expected");
        }
        return *window;
    }
    static std::vector<std::string> Windows() { return game::UIMgr::Instance().WindowNames(); }

    // A click, then time for the press animation to finish.
    void Press(engine::Button& button)
    {
        button.Press();
        Test().RunFor(0.25);
    }
    void PressBack()
    {
        engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Down, engine::KeyCode::Escape});
        Test().Frame();
        engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Up, engine::KeyCode::Escape});
        Test().RunFor(0.25);
    }

    std::vector<int> Bought()
    {
        std::vector<int> ids;
        for (const auto& param :
             m_Events.Payloads<game::Dispatcher::Param>(game::EventName::UI_ShopBuyWeapon)) {
            ids.push_back(param.intValue);
        }
        return ids;
    }
    // How many board slots hold gun `id`.
    static long OnBoard(int id)
    {
        const std::vector<std::int32_t> ids = board_test::BoardWorld::Ids();
        return std::count(ids.begin(), ids.end(), id);
    }

    static engine::Button& ButtonAt(const game::UIBase& window, const std::string& path)
    {
        return window.FindInChildRequired<engine::Button>(path);
    }
    static std::string TextOf(const game::UIBase& window, const std::string& path)
    {
        return window.FindInChildRequired<engine::Text>(path).text();
    }
    // Active, and not faded out by a canvas group of its own.
    static bool Shown(const engine::Component* component)
    {
        if (!component || !component->gameObject().ActiveInHierarchy()) {
            return false;
        }
        const auto group = component->gameObject().GetComponent<engine::CanvasGroup>();
        return !group || group->Alpha() > 0.0f;
    }
    static const game::Weapon& Gun(int id) { return game::WeaponModel::Instance().GetWeaponById(id); }

private:
    board_test::BoardWorld m_Board;
    player_testing::EventLog m_Events;
};

} // namespace gun_windows_testing
