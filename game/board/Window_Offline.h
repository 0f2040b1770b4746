#pragma once

#include "game/model/Decimal.h"
#include "game/ui/UIBase.h"

#include <functional>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

// The offline earnings window: shows what the board earned while the game was away and pays it when the
// player claims it (or closes the window). `m_CloseAction` runs once when the window goes.
class Window_Offline final : public UIBase
{
public:
    static constexpr const char* kWindowName = "Window_Offline";

    Window_Offline() = default;

    static void Reflect(engine::TypeBuilder<Window_Offline>& builder);

    // `arg` holds the amount (UIArg::Any of a Decimal).
    void Show(const UIArg& arg = {}) override;
    const Decimal& Amount() const { return m_Gold; }

    std::function<void()> m_CloseAction;

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;
    void OnPhoneClickBack() override;

private:
    void Claim();

    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtGold;
    Decimal m_Gold;
    bool m_Paid = false;
};

} // namespace game
