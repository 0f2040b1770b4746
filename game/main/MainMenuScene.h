#pragma once

#include "engine/core/GameObject.h"
#include "game/main/SceneCtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

// The main menu's controller: it makes sure the start-up defaults are read, opens the top bar
// ("PermanentView") and the merge board ("IdleWeaponView") with the gun pictures in catalogue order, starts
// the stamina clock and the menu music, and allows the periodic report from now on.
class MainMenuScene final : public SceneCtr
{
public:
    static constexpr const char* kPermanentView = "PermanentView";
    static constexpr const char* kIdleWeaponView = "IdleWeaponView";

    MainMenuScene() = default;

    static void Reflect(engine::TypeBuilder<MainMenuScene>& builder);

    // The picture of gun `id` (ids start at 1). Throws std::out_of_range for an id without one.
    const std::shared_ptr<const engine::Sprite>& GetSprite(std::int32_t id) const;
    // The gun pictures in catalogue order: for each gun, every picture of m_AllGuns named after its model.
    const std::vector<std::shared_ptr<const engine::Sprite>>& Weapons() const { return weapons; }

protected:
    void OnAwake() override;
    void Start() override;

private:
    void BuildWeapons();
    void OpenWindows();

    engine::Ref<engine::Transform> m_Second;
    engine::Ref<engine::Transform> IdleWeaponViewParent;
    engine::Ref<engine::Transform> IdleShowTest;
    engine::Ref<engine::GameObject> Light_Canvas;
    std::vector<std::shared_ptr<const engine::Sprite>> m_AllGuns;
    std::vector<std::shared_ptr<const engine::Sprite>> weapons;
};

} // namespace game
