#pragma once

#include "game/core/EventArgs.h"
#include "game/ui/UIBase.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// The reward popup ("WindowsView", and "WindowsView_Box" for the supply box): shows what the player has just
// received and refreshes the counters when it is claimed.
class WindowsView final : public UIBase
{
public:
    WindowsView() = default;

    static void Reflect(engine::TypeBuilder<WindowsView>& builder);

    // `arg` is an AssetChangeArgs payload; anything else is refused with UIArgError.
    void Show(const UIArg& arg = {}) override;
    const AssetChangeArgs& Args() const { return m_AssetChangeArgs; }

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void Claim();

    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::GameObject> imgRewardGift;
    engine::Ref<engine::Image> imgCoins;
    engine::Ref<engine::Image> imgRewardBox;
    engine::Ref<engine::Image> imgRewardDiamond;
    engine::Ref<engine::Image> imgRewardTili;
    std::vector<engine::Ref<engine::Image>> imgRewardQiang;
    engine::Ref<engine::Text> txtNum;
    AssetChangeArgs m_AssetChangeArgs;
};

} // namespace game
