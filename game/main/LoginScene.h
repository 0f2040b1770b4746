#pragma once

#include "game/main/SceneCtr.h"

namespace engine {
class Button;
}

namespace game {

// The login scene's controller: reads the start-up defaults into Const, keeps the screen awake, plays the
// login music and, on the login button, asks the SDK facade for the social login and then enters the main
// menu whatever its answer.
class LoginScene final : public SceneCtr
{
public:
    static constexpr const char* kMainMenuScene = "MainMenu";

    LoginScene() = default;

    static void Reflect(engine::TypeBuilder<LoginScene>& builder);

    // The login button's action.
    void OnClickLogin();
    // The social login's answer: a success records the login (and its pending reward); every answer marks
    // the game as entered and loads the main menu.
    static void OnLoginResult(bool success);

protected:
    void OnAwake() override;
    void Start() override;

private:
    engine::Ref<engine::Button> loginBtn;
    // Set once the main menu was asked for, so a second press while it loads does nothing.
    bool m_Entering = false;
};

} // namespace game
