#pragma once

#include "engine/core/Coroutine.h"
#include "game/ui/UIBase.h"

namespace engine {
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The quit page (window "QuitUIPage", opened by the back key on the main menu): quit ends the program 1.5 s
// after the press, play on closes the page. The back key is off while the page is up.
class QuitUIPage final : public UIBase
{
public:
    static constexpr float kQuitDelay = 1.5f;

    static void Reflect(engine::TypeBuilder<QuitUIPage>& b) { b.Inherit<UIBase>(); }

protected:
    void OnAwake() override;
    void BeforOnDestroy() override;

private:
    void OnQuit();
    engine::Coroutine QuitLater();
};

} // namespace game
