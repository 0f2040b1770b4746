#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBase.h"

#include <functional>

namespace engine {
class Button;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class NotNetArgs;

// The no-network page (window "NoNetPanel", opened by the window manager on "UI_NotNet"): cancel closes it,
// retry looks for a network on the next frame and, when there is one, runs the retry action and closes.
// Every opening is counted in UserModel's m_ShowNotNetNum.
class NoNetUIPage final : public UIBase
{
public:
    static void Reflect(engine::TypeBuilder<NoNetUIPage>& b);

    // Takes a NotNetArgs, or nothing (anything else is a programming error and raises UIArgError).
    void Show(const UIArg& arg = {}) override;
    // Copies the callbacks that `args` sets; a null one leaves the page's as it was.
    void ShowPanel(const NotNetArgs& args);

    void OnPhoneClickBack() override;

    bool Checking() const { return checking; }
    float Timer() const { return timer; }

protected:
    void OnAwake() override;
    void Update() override;
    void BeforOnDestroy() override;

private:
    void Cancel();

    std::function<void()> actionClose;
    std::function<void()> action;
    bool checking = false;
    float timer = 0.0f;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnRetry;
};

} // namespace game
