/*
 * Offers a weapon trial while the game stands still, and reloads the active scene once the video
 * is rewarded. OnStart sets the time scale to 0, so Update measures its delay in real time, and
 * BeforOnDestroy sets the scale back to 1. The outcome is handed on through GameManager, as the
 * trial flag and the cooldown.
 */
#include "game/board/Reward_TryUse_Windows.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/WindowArgs.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

#include <stdexcept>

namespace game {

void Reward_TryUse_Windows::Reflect(engine::TypeBuilder<Reward_TryUse_Windows>& builder)
{
    builder.Inherit<RewardWindows>()
        .Field("txtWeaponDes", &Reward_TryUse_Windows::txtWeaponDes)
        .Field("imgWeapon", &Reward_TryUse_Windows::imgWeapon);
}

void Reward_TryUse_Windows::OnStart()
{
    RewardWindows::OnStart();
    if (btnClose) {
        btnClose->gameObject().SetActive(false);
        // Added alongside the base's close handler. Declining with this button sets a cooldown of
        // 120, while Grant sets 300.
        btnClose->OnClick().Add([] { GameManager::Instance().showTryWeaponCD = 120.0f; });
    }
    engine::Time::SetTimeScale(0.0f);
    time = engine::Time::RealtimeSinceStartup();
}

void Reward_TryUse_Windows::Update()
{
    // Opened at 20.0 real seconds, the button appears at 21.5. The flag makes this happen once.
    if (!activeClose && engine::Time::RealtimeSinceStartup() - time >= kCloseDelay) {
        activeClose = true;
        if (btnClose) {
            btnClose->gameObject().SetActive(true);
        }
    }
}

void Reward_TryUse_Windows::Show(const UIArg& arg)
{
    // A missing payload is rejected before any field or widget is changed.
    auto* args = arg.PayloadAs<TryGunArgs>();
    if (!args) {
        throw std::invalid_argument("Reward_TryUse_Windows: Show needs a TryGunArgs payload");
    }
    tryid = args->id;
    if (imgWeapon) {
        imgWeapon->SetSprite(args->trtGunSprite);
    }
    if (txtWeaponDes) {
        txtWeaponDes->SetText(args->des);
    }
    SDKMgr::TrackEvent("show_reward_guntrail ");
}

void Reward_TryUse_Windows::Grant()
{
    RewardWindows::Grant();
    GameManager& manager = GameManager::Instance();
    // The flag and cooldown are written before the reload is requested, so they are in place when
    // the scene starts again.
    manager.isTry = true;
    manager.showTryWeaponCD = 300.0f;
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveScene().Name());
}

void Reward_TryUse_Windows::BeforOnDestroy()
{
    RewardWindows::BeforOnDestroy();
    // Done on destruction so that each way of closing resumes the game. It sets 1, not the scale
    // that was in force before the window opened.
    engine::Time::SetTimeScale(1.0f);
    GameManager::Instance().lastTryWeaponTime = engine::Time::GameTime();
}

} // namespace game
