#include "game/features/DuBoJiRotate.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/features/DuBoJiItem.h"
#include "game/model/SoundManager.h"

#include <algorithm>

namespace game {

void DuBoJiRotate::Reflect(engine::TypeBuilder<DuBoJiRotate>& b)
{
    b.Field("items", &DuBoJiRotate::items)
        .Field("sprNo", &DuBoJiRotate::sprNo)
        .Field("sprCur", &DuBoJiRotate::sprCur);
}

std::int32_t DuBoJiRotate::DrawTarget(const std::vector<std::int32_t>& gaiLuRanges, std::int32_t r)
{
    for (std::size_t i = 0; i < gaiLuRanges.size(); ++i) {
        if (gaiLuRanges[i] >= r) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 0;
}

std::int32_t DuBoJiRotate::TargetDis(std::int32_t targetId, std::int32_t curIndex)
{
    const std::int32_t d = targetId - curIndex;
    return d >= 0 ? d + 6 : d + 11;
}

void DuBoJiRotate::StartRotate(std::int32_t target, CloseAction action)
{
    m_DuBoJiState = DuBoJiState::AddSpeed;
    closeAction = std::move(action);
    targetId = target;
    SetEnabled(true);
    zhengChangTimer = 0.0f;
    speedTime = kStartStep;
    stopTimer = 0.0f;
    Light();
}

void DuBoJiRotate::Light()
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (DuBoJiItem* item = items[i].TryGet()) {
            item->SetPicture(static_cast<std::int32_t>(i) == curIndex ? sprCur : sprNo);
        }
    }
}

// One step of the light when its time has come (at most one a frame).
bool DuBoJiRotate::Step(float dt)
{
    moveTimer += dt;
    if (moveTimer <= speedTime || items.empty()) {
        return false;
    }
    curIndex = (curIndex + 1) % static_cast<std::int32_t>(items.size());
    moveTimer -= speedTime;
    Light();
    ++shengyuDis;
    if (SoundManager::HasInstance()) {
        SoundManager::Instance().PlayAudio("ui_tick");
    }
    return true;
}

void DuBoJiRotate::Update()
{
    const float dt = engine::Time::DeltaTime();
    switch (m_DuBoJiState) {
    case DuBoJiState::No:
        return;
    case DuBoJiState::AddSpeed:
        speedTime -= dt;
        Step(dt);
        if (speedTime <= kFastStep) {
            speedTime = kFastStep;
            m_DuBoJiState = DuBoJiState::ZhengChang;
        }
        return;
    case DuBoJiState::ZhengChang:
        zhengChangTimer += dt;
        Step(dt);
        if (zhengChangTimer > kFullSpeedSeconds) {
            targetDis = TargetDis(targetId, curIndex);
            shengyuDis = 0;
            m_DuBoJiState = DuBoJiState::SubSpeed;
        }
        return;
    case DuBoJiState::SubSpeed: {
        const float t =
            std::clamp(static_cast<float>(shengyuDis) * 0.45f / static_cast<float>(targetDis), 0.0f, 1.0f);
        speedTime = kFastStep + (kSlowStep - kFastStep) * t;
        Step(dt);
        if (shengyuDis >= targetDis && curIndex == targetId) {
            m_DuBoJiState = DuBoJiState::Stop;
            if (SoundManager::HasInstance()) {
                SoundManager::Instance().PlayAudio("ui_slotstop");
            }
        }
        return;
    }
    case DuBoJiState::Stop:
        stopTimer += dt;
        if (stopTimer > kStopSeconds) {
            m_DuBoJiState = DuBoJiState::No;
            stopTimer = 0.0f;
            const DuBoJiItem* target = targetId >= 0 && targetId < static_cast<std::int32_t>(items.size())
                                           ? items[targetId].TryGet()
                                           : nullptr;
            CloseAction action = std::move(closeAction);
            closeAction = nullptr;
            if (action) {
                action(targetId, target ? target->ZhaunPanRewardType : 0,
                       target ? target->ZhuanPanRewardNum : 0);
            }
        }
        return;
    }
}

} // namespace game
