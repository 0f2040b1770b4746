#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// The safebox window ("SafeBoxView", shown with the box's stage 1 to 5): one panel per stage — the
// introduction, collecting, can be bought, full with the 48-hour countdown, and the last chance — with the
// box's diamonds, its progress towards 350 and the buy buttons that open it for real money.
class SafeBoxView final : public UIBase
{
public:
    static void Reflect(engine::TypeBuilder<SafeBoxView>& b);

    // `arg` is the stage (an int).
    void Show(const UIArg& arg = {}) override;
    // Run when the window is destroyed.
    std::function<void()> closeAction;

    std::int32_t ShowType() const { return showTyep; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void Update() override;
    void BeforOnDestroy() override;

private:
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action);
    void ShowProgress(const engine::Ref<engine::Image>& bar, const engine::Ref<engine::Text>& text);
    void StartPurchase(std::int32_t buyState);
    void ShowPaid(std::int32_t paid);
    void CloseAndMaybeReset();
    engine::Coroutine CountdownRoutine();

    engine::Ref<engine::GameObject> m_FristShow;
    engine::Ref<engine::Image> imgJindu_Frist;
    engine::Ref<engine::Text> txtDiamondJindu_Frist;
    engine::Ref<engine::Button> btnFristShowOK;
    engine::Ref<engine::GameObject> m_DontShop;
    engine::Ref<engine::Image> imgJindu_Dont;
    engine::Ref<engine::Text> txtDiamondJindu_Dont;
    engine::Ref<engine::Button> btnDontShopOK;
    engine::Ref<engine::GameObject> m_CanShop;
    engine::Ref<engine::Button> btnCanShopOpen;
    engine::Ref<engine::GameObject> m_Alled;
    engine::Ref<engine::Button> btnAlledOpen;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::GameObject> m_LastTime;
    engine::Ref<engine::Button> btnLastTimeOpen;
    engine::Ref<engine::Button> btnLoseDiamond;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<engine::Text>> txtDiamond;

    std::int32_t showTyep = 0;
    std::int32_t state = 0;
    // The progress bar grows to its fill when the panel shows.
    engine::Ref<engine::Image> m_FillingBar;
    float m_FillTarget = 0.0f;
    float m_FillShown = 0.0f;
};

} // namespace game
