#include "game/main/GameScene.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/battle/BattleManager.h"
#include "game/battle/OverView.h"
#include "game/battle/PoolManager.h"
#include "game/battle/ScreenTouch.h"
#include "game/core/BattleArgs.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/Logw.h"
#include "game/model/SetModel.h"
#include "game/model/SoundManager.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr std::string_view kGameOverShowView = "GameOverShowView";
constexpr std::string_view kGameStart = "GameStart";

} // namespace

void GameScene::Reflect(engine::TypeBuilder<GameScene>& builder)
{
    builder.Inherit<SceneCtr>()
        .Field("btnWin", &GameScene::btnWin)
        .Field("btnDef", &GameScene::btnDef)
        .Field("Over_Canvas", &GameScene::Over_Canvas)
        .Field("allGuns", &GameScene::allGuns);
}

void GameScene::OnAwake()
{
    SceneCtr::OnAwake();
    GameManager& manager = GameManager::Instance();
    SendPlayLevel(manager.GetCurrentLevelID(), UtilTools::GetTimestamp(), 0, 0, 1);
    WireTestButtons();
    m_StartTime = UtilTools::GetTimestamp();
    PoolManager::Instance().InitAllPool();
    UserModel::Instance().GameTimes += 1;
    SoundManager::Instance().StopAllAudio();
    RegisterObservers();
    manager.time = static_cast<std::int32_t>(std::trunc(engine::Time::GameTime()));
    // The HUD restarts this clock when the battle set-up starts the game; until then it runs from here.
    useTime = static_cast<float>(engine::Time::GameTime());
    m_Levelid = manager.GetCurrentLevelID();
}

void GameScene::Start()
{
    SoundManager& sound = SoundManager::Instance();
    sound.StopBGM();
    sound.PlayAudio("vo_go");
}

void GameScene::OnDestroy()
{
    Dispatcher& bus = Dispatcher::Instance();
    bus.RemoveObserver(ObserverOwner(&gameObject()), kGameOverShowView);
    bus.RemoveObserver(ObserverOwner(&gameObject()), kGameStart);
}

void GameScene::SendPlayLevel(std::int32_t levelid, std::int64_t startTime, std::int64_t endTime,
                              std::int32_t uesTime, std::int32_t levelType)
{
    LevelArgs args;
    args.levelid = levelid;
    args.startTime = startTime;
    args.endTime = endTime;
    args.uesTime = uesTime;
    args.levelType = levelType;
    Logw::Log("PlayLevel levelid=" + std::to_string(levelid) + " levelType=" + std::to_string(levelType) +
              " startTime=" + std::to_string(startTime) + " endTime=" + std::to_string(endTime) +
              " uesTime=" + std::to_string(uesTime));
    Dispatcher::Instance().Notify(EventName::PlayLevel, args);
}

void GameScene::WireTestButtons()
{
    if (btnWin) {
        btnWin->OnClick().Add([] { GameManager::Instance().GameOver(true); });
    }
    if (btnDef) {
        btnDef->OnClick().Add([] { GameManager::Instance().GameOver(false); });
    }
}

void GameScene::RegisterObservers()
{
    Dispatcher& bus = Dispatcher::Instance();
    const engine::Ref<GameScene> self(*this);
    bus.AddObserver(ObserverOwner(&gameObject()), kGameOverShowView,
                    [self](EventPayload* payload) { self->OnGameOverShowView(payload); });
    bus.AddObserver(ObserverOwner(&gameObject()), kGameStart,
                    [self](EventPayload* payload) { self->OnGameStart(payload); });
}

void GameScene::OnGameStart(EventPayload* payload)
{
    auto& args = PayloadCast<GameStartArgs>(payload);
    if (const engine::Ref<BattleManager> battle = BattleManager::GetInstance()) {
        battle->SetSensitive(static_cast<float>(SetModel::Instance().Sensitivity()));
    }
    args.m_Canvas = m_Canvas;
    useTime = static_cast<float>(engine::Time::GameTime());
    engine::Ref<UIBase> hud = UIMgr::Instance().LoadUIByName(kGameView, m_UIActive.TryGet(), false);
    if (hud) {
        hud->Show(UIArg(args));
    }
}

void GameScene::OnGameOverShowView(EventPayload* payload)
{
    m_OverArgs = PayloadCast<OverArgs>(payload);
    useTime = static_cast<float>(engine::Time::GameTime()) - useTime;
    SendPlayLevel(m_Levelid, m_StartTime, UtilTools::GetTimestamp(), static_cast<std::int32_t>(useTime),
                  m_OverArgs.isWin ? 2 : 3);
    // Presses on the result screen stay with its buttons.
    if (const engine::Ref<ScreenTouch> touch = engine::Object::FindObjectOfType<ScreenTouch>();
        touch && Over_Canvas) {
        touch->SetGraphicRaycaster(Over_Canvas->gameObject().GetComponent<engine::GraphicRaycaster>());
    }
    engine::Transform* overParent = Over_Canvas ? &Over_Canvas->transform() : m_UIActive.TryGet();
    engine::Ref<UIBase> result = UIMgr::Instance().LoadUIByName(kOverView, overParent, true);
    if (result) {
        if (auto* over = dynamic_cast<OverView*>(&*result)) {
            over->SetGunPictures(allGuns);
        }
        result->Show(UIArg(m_OverArgs));
    }
}

} // namespace game
