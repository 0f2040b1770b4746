#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class DuBoJiRotate;
class ZhuanPanConfig;

// The roulette window ("ZhuanPanView", ZhuanPan: roulette): a prize for a watched video, drawn by weighted
// chance before the slot-machine light runs and stops on it. Five spins a day, five minutes apart; the window
// closes itself after its prize through the reward popup, so one spin happens per opening.
class ZhuanPanView final : public UIBase
{
public:
    static constexpr std::int32_t kSpinsPerDay = 5;
    static constexpr std::int32_t kSpinGapSeconds = 300;

    static void Reflect(engine::TypeBuilder<ZhuanPanView>& b);

    // Seconds until the next spin, `elapsed` seconds after the last one: 300 − elapsed truncated toward zero.
    static std::int64_t Remaining(double elapsed);
    // The label of a slot: "x" + amount + " min" for gold (minutes of income), "x" + amount otherwise.
    static std::string SlotLabel(std::int32_t kind, std::int32_t amount);

    // Fills the ring's slots from `table` (one row per slot, in ring order).
    void FillSlots(const ZhuanPanConfig& table);
    // The rewarded video's answer.
    void OnVideo(std::int32_t callbackType, bool rewarded);
    // The light has stopped on slot `id` with its prize.
    void SpinEnded(std::int32_t id, std::int32_t kind, std::int32_t amount);

    bool CanClose() const { return canClose; }
    bool CanShowAD() const { return canShowAD; }
    // 0 ready, 1 waiting for the gap, 2 done for today.
    std::int32_t SpinState() const { return m_State; }

    void ViewOut() override;
    void ViewGoBack() override;
    void OnPhoneClickBack() override {}

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;

private:
    void SetState(std::int32_t state);
    void StartCountdown();
    engine::Coroutine CountdownRoutine(std::int64_t remaining);
    void OnClickSpin();
    void Grant(std::int32_t kind, std::int32_t amount);

    bool canClose = true;
    bool canShowAD = false;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<DuBoJiRotate> m_DuBoJiRotate;
    engine::Ref<engine::Button> btnReward;
    engine::Ref<engine::Button> btnBack;
    std::int32_t m_State = 0;
    engine::CoroutineHandle m_Countdown;
};

} // namespace game
