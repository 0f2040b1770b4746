#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class DuBoJiItem;

// The light of the slot-machine ring: started towards a prize drawn beforehand, it runs from slot to slot,
// speeds up to one step per 0.1 s, keeps that speed for a second, slows down over at least six steps and
// stops on the prize, then calls back a second later with the slot's prize. A tick sounds on every step and
// the stop sound when it lands.
class DuBoJiRotate final : public engine::Component
{
public:
    enum class DuBoJiState : std::int32_t
    {
        No = 0,
        AddSpeed = 1,
        ZhengChang = 2, // full speed
        SubSpeed = 3,
        Stop = 4,
    };
    // The slot id, its prize kind and amount.
    using CloseAction = std::function<void(std::int32_t id, std::int32_t kind, std::int32_t amount)>;

    static constexpr float kStartStep = 1.0f;
    static constexpr float kFastStep = 0.1f;
    static constexpr float kSlowStep = 0.8f;
    static constexpr float kFullSpeedSeconds = 1.0f;
    static constexpr float kStopSeconds = 1.0f;

    static void Reflect(engine::TypeBuilder<DuBoJiRotate>& b);

    // The slot a draw `r` (0..99) lands on: the first whose running total is at least `r`, slot 0 when
    // none is.
    static std::int32_t DrawTarget(const std::vector<std::int32_t>& gaiLuRanges, std::int32_t r);
    // The fewest steps of the slowing phase from the lit slot to the target: the distance + 6, or + 11 when
    // the target lies behind the light.
    static std::int32_t TargetDis(std::int32_t targetId, std::int32_t curIndex);

    void StartRotate(std::int32_t target, CloseAction action);

    DuBoJiState State() const { return m_DuBoJiState; }
    std::int32_t CurIndex() const { return curIndex; }
    float SpeedTime() const { return speedTime; }
    const std::vector<engine::Ref<DuBoJiItem>>& Items() const { return items; }

protected:
    void Update() override;

private:
    bool Step(float dt);
    void Light();

    std::vector<engine::Ref<DuBoJiItem>> items;
    std::shared_ptr<const engine::Sprite> sprNo;
    std::shared_ptr<const engine::Sprite> sprCur;
    DuBoJiState m_DuBoJiState = DuBoJiState::No;
    float speedTime = kStartStep;
    float moveTimer = 0.0f;
    std::int32_t curIndex = 0;
    std::int32_t targetId = 0;
    float zhengChangTimer = 0.0f;
    std::int32_t targetDis = 0;
    std::int32_t shengyuDis = 0;
    float stopTimer = 0.0f;
    CloseAction closeAction;
};

} // namespace game
