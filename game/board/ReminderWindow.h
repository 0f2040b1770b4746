#pragma once

#include "game/ui/UIBase.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

// After lost levels: offers a speed boost (0) or a supply package (1) for a rewarded video.
class ReminderWindow final : public UIBase
{
public:
    static constexpr const char* kWindowName = "ReminderWindow";

    ReminderWindow() = default;

    static void Reflect(engine::TypeBuilder<ReminderWindow>& builder);

    // `arg` is the int 0 (boost) or 1 (supply package).
    void Show(const UIArg& arg = {}) override;
    std::int32_t ShowType() const { return showType; }
    const std::string& PlacementName() const { return placementName; }

protected:
    void OnAwake() override;
    void BeforOnDestroy() override;

private:
    void OnOk();
    void OnVideo(std::int32_t callbackType, bool rewarded);
    static void VideoLog(std::int32_t type, std::int32_t obj);

    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDes;
    std::string placementName;
    std::int32_t showType = 0;
    bool m_ShowAcceleratedTime = false;
};

} // namespace game
