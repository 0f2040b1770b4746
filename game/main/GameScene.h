#pragma once

#include "engine/core/GameObject.h"
#include "game/core/EconomyArgs.h"
#include "game/main/SceneCtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace game {

class EventPayload;

// The battle scene's controller: it reports the level's start and end ("PlayLevel" with levelType 1, then 2
// for a win or 3 for a loss), readies the object pools, counts the battle, opens the HUD when the battle
// set-up starts the game and the result screen when the battle is over.
class GameScene final : public SceneCtr
{
public:
    static constexpr const char* kGameView = "GameView";
    static constexpr const char* kOverView = "OverView";

    GameScene() = default;

    static void Reflect(engine::TypeBuilder<GameScene>& builder);

    // Gun pictures the result screen looks up by model name.
    const std::vector<std::shared_ptr<const engine::Sprite>>& AllGuns() const { return allGuns; }
    engine::Ref<engine::Canvas> OverCanvas() const { return Over_Canvas; }

protected:
    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void SendPlayLevel(std::int32_t levelid, std::int64_t startTime, std::int64_t endTime,
                              std::int32_t uesTime, std::int32_t levelType);
    void WireTestButtons();
    void RegisterObservers();
    void OnGameStart(EventPayload* payload);
    void OnGameOverShowView(EventPayload* payload);

    // Two development buttons that end the battle at once as won or lost; the scene keeps them hidden.
    engine::Ref<engine::Button> btnWin;
    engine::Ref<engine::Button> btnDef;
    engine::Ref<engine::Canvas> Over_Canvas;
    std::vector<std::shared_ptr<const engine::Sprite>> allGuns;

    // Engine seconds when the HUD opened, then the battle's length once it is over.
    float useTime = 0.0f;
    std::int64_t m_StartTime = 0;
    std::int32_t m_Levelid = 0;
    OverArgs m_OverArgs;
};

} // namespace game
